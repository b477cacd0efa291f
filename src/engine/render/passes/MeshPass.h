#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/passes/MeshLayer.h"
#include "engine/render/passes/ShadowMap.h"
#include "engine/scene/Camera.h"

namespace Engine {

class Light;
class Program;

/// Draws the meshes that one camera sees.
///
/// Edges are smoothed by multisampling. A software renderer cannot afford that for the whole picture in every frame,
/// so while the camera moves it blurs along the edges instead.
class MeshPass {
public:
    /// Includes the camera's background. `viewport` is in the frame's pixels; a `still` gets the best edges whether or
    /// not the camera moves. False if there was no mesh to draw, and the frame is as it was.
    bool Draw(const Camera& camera, RenderTexture& frame, glm::ivec4 viewport, bool still);

private:
    struct Item {
        const MeshRenderer* renderer;
        const Material* material;
        Extents bounds;
        PixelArea area;
        float distance;
    };

    void FollowCamera(const Camera& camera);
    void Gather(const Camera& camera);
    void PrepareSun(const Camera& camera);
    /// All that bears on every mesh at once.
    Fingerprint Setting(const Camera& camera) const;
    std::vector<MeshLayer::Mark> Marks() const;
    void Redraw(const Camera& camera, const PixelArea& area);
    void DrawItem(const Item& item) const;
    void DrawOutline(const Item& item) const;
    void SetPlacement(Program& program, const Item& item) const;
    void SetSun(Program& program) const;

    glm::ivec4 m_Viewport{0};
    float m_PixelsPerCanvasUnit = 1;
    Mat4 m_ViewProjection{0};
    Vec3 m_Eye{0};
    int m_FramesAtRest = 0;
    std::vector<Item> m_Items;

    const Light* m_Sun = nullptr;
    bool m_HasShadows = false;
    ShadowMap m_Shadows;
    MeshLayer m_Layer;
};

} // namespace Engine
