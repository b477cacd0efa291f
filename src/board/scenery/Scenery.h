#pragma once

#include "kit/Kit.h"

namespace Engine {
class Material;
class MeshRenderer;
class Texture;
struct Geometry;
} // namespace Engine

namespace KVB::Dravik::Board {

class LightBaker;
struct Model;

/// Draws one lit part of a house, in a handful of calls, under a tint that animators can drive.
class Scenery final : public Component {
public:
    static void Describe(Fields<Scenery>& fields);

    /// The model is in world space.
    void Show(const Model& model, const LightBaker& baker, const std::shared_ptr<Texture>& lightMap);

private:
    void AddMesh(Geometry geometry, std::shared_ptr<Material> material);
    void ApplyTint();

    std::shared_ptr<Material> m_Solids;
    std::shared_ptr<Material> m_Ground;
    std::shared_ptr<Material> m_Halos;
    /// May be brighter than white.
    Vec3 m_Tint{1};
    std::vector<Ref<MeshRenderer>> m_Renderers;
};

} // namespace KVB::Dravik::Board
