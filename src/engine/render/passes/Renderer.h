#pragma once

#include "engine/render/passes/MeshPass.h"
#include "engine/render/passes/WidgetBatch.h"

#include <deque>
#include <list>

namespace Engine {

/// Turns the loaded scenes into a picture, of which each frame draws only what changed. It lives no longer than the
/// graphics context.
///
/// Between passes the context is at rest: no depth, stencil or scissor test and no culling.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// The renderer that exists, or null in a headless run.
    static Renderer* Current();

    /// Adds widgets in pixels from the upper left corner.
    using Gather = std::function<void(WidgetBatch&)>;

    /// Brings the frame up to date with every camera. False if nothing in it had to change.
    bool Draw();
    /// Lets the next `Draw` put all of the frame together again.
    void Invalidate() { m_Damage.Forget(); }
    RenderTexture& Frame() { return *m_Frame; }
    /// Puts the frame into the framebuffer of the window, with its lower left corner at `origin`.
    void Present(glm::ivec2 origin);
    /// Draws over the frame, until the next `Draw`.
    void DrawOverlay(const Gather& gather);
    void DrawWidgets(RenderTexture& target, const Gather& gather);
    /// A still at `scale` times the size of the screen.
    Bitmap Capture(int scale);

    /// Leaves some work to a frame in which nothing moves, where a delay cannot be seen. Each takes on one piece.
    void WhenIdle(std::function<void()> work) { m_Chores.push_back(std::move(work)); }

    int DrawCallCount() const { return m_DrawCalls; }

private:
    struct View {
        const Camera* camera;
        PixelArea viewport;
        WidgetBatch* widgets;
        /// Null where no mesh is to be seen.
        const MeshPass* meshes = nullptr;
    };

    bool Draw(int scale, bool still);
    /// From back to front, without those that another hides altogether.
    std::vector<View> GatherViews();
    /// Brings the pictures of the views' meshes up to date, and gives the areas of the frame that are out of date.
    std::vector<PixelArea> FindDamage(std::span<View> views, bool still);
    bool FillsFrame(const View& view) const;
    void DrawView(const View& view, std::span<const PixelArea> areas);
    MeshPass& MeshPassOf(const Camera& camera);
    void Clear(const PixelArea& area, Color colour);
    /// Of a frame in which nothing shows but one colour of background.
    std::optional<Color> PlainColour(std::span<const View> views) const;
    void Copy(const PixelArea& area);
    void Blur(float radius);
    PixelArea WholeFrame() const { return {glm::ivec2(0), m_Frame->Size()}; }

    GpuContext m_Context;
    std::shared_ptr<RenderTexture> m_Frame;
    std::array<std::shared_ptr<RenderTexture>, 3> m_BlurSteps;
    GlyphTexture m_Glyphs;
    std::deque<WidgetBatch> m_Batches;
    WidgetBatch m_Overlay{m_Glyphs};
    std::list<std::pair<Ref<const Camera>, MeshPass>> m_MeshPasses;
    Damage m_Damage;
    std::deque<std::function<void()>> m_Chores;
    int m_DrawCalls = 0;
    std::optional<Color> m_Plain;
};

} // namespace Engine
