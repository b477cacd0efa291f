#pragma once

#include "engine/render/passes/MeshPass.h"
#include "engine/render/passes/WidgetBatch.h"

#include <deque>
#include <list>

namespace Engine {

/// Turns the loaded scenes into a picture. It lives no longer than the graphics context.
///
/// Between passes the context is at rest: no depth, stencil or scissor test and no culling.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// The renderer that exists, or null in a headless run.
    static Renderer* Current();

    /// Draws every camera. The picture lasts until the next one is drawn.
    RenderTexture& Draw() { return Draw(1, false); }
    /// Draws over the last picture what `gather` adds, in pixels from the upper left corner.
    void DrawOverlay(const std::function<void(WidgetBatch&)>& gather);
    /// A still at `scale` times the size of the screen.
    Bitmap Capture(int scale);

    int DrawCallCount() const { return m_DrawCalls; }

private:
    struct View {
        const Camera* camera;
        glm::ivec4 viewport;
        WidgetBatch* widgets;
    };

    RenderTexture& Draw(int scale, bool still);
    /// From back to front, without those that another hides altogether.
    std::vector<View> GatherViews();
    void DrawView(const View& view, bool still);
    MeshPass& MeshPassOf(const Camera& camera);
    void Clear(glm::ivec4 area, Color colour);
    void Blur(float radius);
    void BindFrame(glm::ivec4 viewport);
    glm::ivec4 WholeFrame() const { return {0, 0, m_Frame->Width(), m_Frame->Height()}; }

    GpuContext m_Context;
    std::shared_ptr<RenderTexture> m_Frame;
    std::array<std::shared_ptr<RenderTexture>, 3> m_BlurSteps;
    GlyphTexture m_Glyphs;
    std::deque<WidgetBatch> m_Batches;
    WidgetBatch m_Overlay{m_Glyphs};
    std::list<std::pair<Ref<const Camera>, MeshPass>> m_MeshPasses;
    int m_DrawCalls = 0;
};

} // namespace Engine
