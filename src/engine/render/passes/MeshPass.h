#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/passes/MeshLayer.h"
#include "engine/render/passes/ShadowMap.h"
#include "engine/scene/Camera.h"

namespace Engine {

class Light;
class Mesh;
class Program;

/// Draws the meshes that one camera sees.
///
/// Edges are smoothed by multisampling. A software renderer cannot afford that for the whole picture in every frame,
/// so while the camera moves it blurs along the edges instead.
class MeshPass {
public:
    /// Brings the picture of the meshes up to date, and gives the part of it that changed. `viewport` is in the frame's
    /// pixels; a `still` gets the best edges whether or not the camera moves.
    PixelArea Update(const Camera& camera, glm::ivec2 frameSize, const PixelArea& viewport, bool still);
    bool HasMeshes() const { return !m_Items.empty(); }
    /// Puts a part of that picture into the frame. It includes the camera's background.
    void Show(const Camera& camera, RenderTexture& frame, const PixelArea& area) const;

    /// Draws a material out of sight; with none, only what every pass draws.
    static void Rehearse(const Material* material, bool multisampled);

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        Mat4 model{1};
        Color tint = kWhite;
        LayerMask layer = 0;
        Extents bounds;
        PixelArea area;
        float distance = 0;
    };

    void FollowCamera(const Camera& camera);
    void Gather(const Camera& camera);
    void PrepareSun(const Camera& camera);
    /// All that bears on every mesh at once.
    Fingerprint Setting(const Camera& camera) const;
    std::vector<Mark> Marks() const;
    void Redraw(const PixelArea& area, Color background);
    void DrawItem(const Item& item) const;
    void DrawOutline(const Item& item) const;
    void SetPlacement(Program& program, const Item& item) const;
    void SetSun(Program& program) const;

    PixelArea m_Viewport;
    float m_PixelsPerCanvasUnit = 1;
    Mat4 m_ViewProjection{0};
    Vec3 m_Eye{0};
    int m_FramesAtRest = 0;
    bool m_BlursEdges = false;
    std::vector<Item> m_Items;

    const Light* m_Sun = nullptr;
    bool m_HasShadows = false;
    ShadowMap m_Shadows;
    MeshLayer m_Layer;
};

} // namespace Engine
