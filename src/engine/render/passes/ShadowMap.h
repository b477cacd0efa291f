#pragma once

#include "engine/render/Fingerprint.h"
#include "engine/render/gpu/GpuPicture.h"

#include <span>

namespace Engine {

class MeshRenderer;

/// The depth of the meshes that cast shadows, as a sun sees them. It is drawn again only when one of them changes.
class ShadowMap {
public:
    /// False when nothing casts a shadow. Leaves its own framebuffer bound.
    bool Update(std::span<const MeshRenderer* const> casters, Vec3 toSun, int size);

    Fingerprint Contents() const { return m_Contents; }
    TextureView View() const { return {.name = m_Depth.Name(), .compares = true}; }
    /// From the world to the map's coordinates and depth.
    const Mat4& WorldToMap() const { return m_WorldToMap; }
    /// How far a surface must be lifted along its normal so as not to shadow itself.
    float Bias() const { return m_Bias; }

private:
    Mat4 Fit(std::span<const MeshRenderer* const> casters);

    Fingerprint m_Contents;
    Vec3 m_ToSun{0};
    int m_Size = 0;
    Mat4 m_WorldToMap{1};
    float m_Bias = 0;
    GpuHandle m_Depth;
    GpuHandle m_Framebuffer;
};

} // namespace Engine
