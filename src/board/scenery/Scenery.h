#pragma once

#include "kit/Kit.h"

namespace Engine {
class Material;
class MeshRenderer;
class Texture;
struct Geometry;
} // namespace Engine

namespace KVB::Dravik {
class RoomLightAnimator;
}

namespace KVB::Dravik::Board {

class LightBaker;
struct Model;

/// Draws one lit part of a house, in a handful of calls, perhaps under lights of its own that animators can turn down.
class Scenery final : public Component {
public:
    static void Describe(Fields<Scenery>& fields);

    /// The model is in world space.
    void Show(const Model& model, const LightBaker& baker, const std::shared_ptr<Texture>& lightMap);

private:
    void OnCreated() override;
    void TakeOwnMaterials();
    void AddMesh(Geometry geometry, std::shared_ptr<Material> material);

    std::shared_ptr<Material> m_Solids;
    std::shared_ptr<Material> m_Ground;
    std::shared_ptr<Material> m_Halos;
    /// Takes copies of the materials, which then answer to these lights alone.
    Ref<RoomLightAnimator> m_Lights;
    bool m_OwnsMaterials = false;
};

} // namespace KVB::Dravik::Board
