#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/passes/ShadowMap.h"
#include "engine/scene/Camera.h"

namespace Engine {

class Light;
class Program;

/// Draws the meshes that a camera sees. They go into a layer of their own, which is then laid over the frame with
/// its edges smoothed; only the part of the screen that they reach is touched.
class MeshPass {
public:
    /// Includes the camera's background. `viewport` is in the frame's pixels. False if there was no mesh to draw, and
    /// the frame is as it was.
    bool Draw(const Camera& camera, RenderTexture& frame, glm::ivec4 viewport);
    /// Frees the shadow maps of suns that are gone.
    void EndFrame();

private:
    struct Item {
        const MeshRenderer* renderer;
        const Material* material;
        Extents bounds;
        float distance;
    };

    void Gather(const Camera& camera);
    void PrepareSun(const Camera& camera);
    void BindLayer(const RenderTexture& frame);
    void DrawItem(const Item& item) const;
    void DrawOutline(const Item& item, Vec2 canvasSize) const;
    void SetPlacement(Program& program, const Item& item) const;
    void SetSun(Program& program) const;

    std::vector<Item> m_Items;
    /// In clip space, what the items may cover.
    Extents m_Reach;
    Mat4 m_ViewProjection{1};
    Vec3 m_Eye{0};
    const Light* m_Sun = nullptr;
    const ShadowMap* m_Shadows = nullptr;
    std::vector<std::pair<Ref<const Light>, ShadowMap>> m_ShadowMaps;

    std::shared_ptr<RenderTexture> m_Layer;
    GpuHandle m_DepthAndStencil;
};

} // namespace Engine
