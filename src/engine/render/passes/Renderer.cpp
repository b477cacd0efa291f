#include "engine/render/passes/Renderer.h"

#include "engine/render/Light.h"
#include "engine/render/gpu/Program.h"
#include "engine/render/passes/CanvasPass.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"

#include <GLES3/gl3.h>

#include <ranges>

namespace Engine {
namespace {

Renderer* s_Current = nullptr;

void Resize(std::shared_ptr<RenderTexture>& texture, glm::ivec2 size) {
    size = glm::max(size, 1);
    if (!texture || texture->Size() != Vec2(size))
        texture = RenderTexture::Create(size.x, size.y);
}

} // namespace

Renderer::Renderer() {
    s_Current = this;
    glDisable(GL_DITHER);
}

Renderer::~Renderer() {
    s_Current = nullptr;
}

Renderer* Renderer::Current() {
    return s_Current;
}

RenderTexture& Renderer::Draw(int scale, bool still) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    scale = std::max(std::min(scale, largest / Screen::Height()), 1);
    Resize(m_Frame, glm::ivec2(Screen::Width(), Screen::Height()) * scale);
    DrawCalls::TakeCount();

    std::vector<View> views = GatherViews();
    if (m_Glyphs.Atlas().IsFull()) {
        m_Glyphs.Atlas().Clear();
        views = GatherViews();
    }
    Clear(WholeFrame(), kBlack);
    for (const View& view : views)
        DrawView(view, still);

    m_MeshPasses.remove_if([](const auto& entry) { return !entry.first; });
    GpuPicture::EndFrame();
    m_DrawCalls = DrawCalls::TakeCount();
    return *m_Frame;
}

std::vector<Renderer::View> Renderer::GatherViews() {
    std::vector<View> views;
    const std::vector<Ref<Camera>> cameras = Camera::All();
    for (const Ref<Camera>& camera : cameras | std::views::reverse) {
        const glm::ivec2 min(glm::round(camera->viewport.Min() * m_Frame->Size()));
        const glm::ivec2 size = glm::ivec2(glm::round(camera->viewport.Max() * m_Frame->Size())) - min;
        if (size.x <= 0 || size.y <= 0)
            continue;
        WidgetBatch& widgets =
            views.size() < m_Batches.size() ? m_Batches[views.size()] : m_Batches.emplace_back(m_Glyphs);
        widgets.Reset(size);
        GatherCanvases(*camera, widgets);
        views.push_back({camera.Get(), {min, size}, &widgets});
        if (views.back().viewport == WholeFrame() && (widgets.CoversAll() || camera->clear == Camera::Clear::Colour))
            break;
    }
    std::ranges::reverse(views);
    return views;
}

MeshPass& Renderer::MeshPassOf(const Camera& camera) {
    const auto known = std::ranges::find(m_MeshPasses, &camera, [](const auto& entry) { return entry.first.Get(); });
    return (known != m_MeshPasses.end() ? *known : m_MeshPasses.emplace_back(&camera, MeshPass())).second;
}

void Renderer::DrawView(const View& view, bool still) {
    const Camera& camera = *view.camera;
    if (!view.widgets->CoversAll() && !MeshPassOf(camera).Draw(camera, *m_Frame, view.viewport, still) &&
        camera.clear == Camera::Clear::Colour)
        Clear(view.viewport, camera.background);
    BindFrame(view.viewport);
    view.widgets->Draw();
    if (const Ref<BlurEffect> blur = camera.Self().Get<BlurEffect>(); blur && blur->IsLive())
        Blur(blur->radius);
}

void Renderer::BindFrame(glm::ivec4 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Frame->Gpu().Framebuffer());
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
}

void Renderer::Clear(glm::ivec4 area, Color colour) {
    BindFrame(area);
    if (area != WholeFrame())
        glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z, area.w);
    glClearColor(colour.r, colour.g, colour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Blur(float radius) {
    // The small pictures follow the canvas, so the blur looks and costs the same at any window size.
    constexpr float kUnitsPerPixel = 8;
    const glm::ivec2 size(Screen::CanvasSize() / kUnitsPerPixel);
    auto& [half, small, spare] = m_BlurSteps;
    Resize(half, size * 2);
    Resize(small, size);
    Resize(spare, size);

    const std::shared_ptr<Material> blur = Material::Create("Blur");
    blur->SetFloat("_Parameter", radius / kUnitsPerPixel / 2);
    half->Blit(*m_Frame);
    small->Blit(*half);
    spare->Blit(*small, blur.get(), 1);
    small->Blit(*spare, blur.get(), 2);
    m_Frame->Blit(*small);
}

void Renderer::DrawOverlay(const std::function<void(WidgetBatch&)>& gather) {
    m_Overlay.Reset(m_Frame->Size());
    m_Overlay.Place(glm::ortho(0.0f, m_Frame->Size().x, m_Frame->Size().y, 0.0f), {});
    gather(m_Overlay);
    BindFrame(WholeFrame());
    m_Overlay.Draw();
}

Bitmap Renderer::Capture(int scale) {
    Canvas::FitAll();
    Layout::Flush();
    Bitmap picture = Draw(scale, true).ReadPixels();
    for (Pixel& pixel : picture.Pixels())
        pixel.a = 255;
    return picture;
}

} // namespace Engine
