/*
 * Composes the frame from the views of the cameras and redraws only the areas whose marks differ
 * from those of the last frame. Draw gathers the views, lets FindDamage update the mesh pictures
 * and find those areas, then draws the views from back to front into m_Frame. Present only puts
 * m_Frame into the window, so a Draw has to come before it. DrawOverlay and Capture call
 * Invalidate, so that the next Draw starts afresh.
 */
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

void Bind(RenderTexture& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Gpu().Framebuffer());
}

/// 0 for a camera that does not blur.
float BlurRadius(const Camera& camera) {
    const Ref<BlurEffect> blur = camera.Self().Get<BlurEffect>();
    return blur && blur->IsLive() ? blur->radius : 0;
}

} // namespace

Renderer::Renderer() {
    s_Current = this;
    glDisable(GL_DITHER);
    // The first frames of a run are plain, and shown without the copy; this readies it while the screen is still.
    WhenIdle([this] {
        // m_Frame exists by now, as chores run only after a Draw that made it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Copy({glm::ivec2(0), glm::ivec2(1)});
    });
}

Renderer::~Renderer() {
    s_Current = nullptr;
}

Renderer* Renderer::Current() {
    return s_Current;
}

bool Renderer::Draw() {
    const bool hasChanged = Draw(1, false);
    if (!hasChanged && !m_Chores.empty()) {
        // The chore is taken off the queue before it runs, so it may call WhenIdle itself.
        const std::function<void()> chore = std::move(m_Chores.front());
        m_Chores.pop_front();
        chore();
    }
    return hasChanged;
}

bool Renderer::Draw(int scale, bool still) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Keeps the height within the limit: 4096 / 1080 gives 3, so a scale of 4 becomes 3. A screen
    // higher than the limit still gets 1.
    scale = std::max(std::min(scale, largest / Screen::Height()), 1);
    Resize(m_Frame, glm::ivec2(Screen::Width(), Screen::Height()) * scale);
    DrawCalls::TakeCount();

    std::vector<View> views = GatherViews();
    // Clearing drops glyphs that the views just gathered may use, so they are gathered again, and
    // what was drawn before counts as out of date. This is done at most once per Draw.
    if (m_Glyphs.Atlas().IsFull()) {
        m_Glyphs.Atlas().Clear();
        Invalidate();
        views = GatherViews();
    }
    const std::vector<PixelArea> areas = FindDamage(views, still);
    // Has to follow FindDamage, which fills in `meshes` of each view.
    m_Plain = PlainColour(views);
    if (views.empty() || !FillsFrame(views.front()))
        for (const PixelArea& area : areas)
            Clear(area, kBlack);
    if (!areas.empty())
        for (const View& view : views)
            DrawView(view, areas);

    // Only after drawing, since the views hold pointers into this list.
    m_MeshPasses.remove_if([](const auto& entry) { return !entry.first || !entry.first->IsLive(); });
    GpuPicture::EndFrame();
    m_DrawCalls = DrawCalls::TakeCount();
    return !areas.empty();
}

std::vector<Renderer::View> Renderer::GatherViews() {
    std::vector<View> views;
    const std::vector<Ref<Camera>> cameras = Camera::All();
    // Goes from the front camera back and stops at the first view that hides the rest: if the
    // middle one of three fills the frame, the one behind it is not gathered.
    for (const Ref<Camera>& camera : cameras | std::views::reverse) {
        // Both edges are rounded alike, so two viewports that meet at 0.5 of a frame 1001 wide
        // meet at the same pixel, without gap or overlap.
        const PixelArea viewport{glm::round(camera->viewport.Min() * m_Frame->Size()),
                                 glm::round(camera->viewport.Max() * m_Frame->Size())};
        if (viewport.IsEmpty())
            continue;
        // A deque does not move its elements as it grows at the end, so the pointers held by
        // earlier views stay good.
        WidgetBatch& widgets =
            views.size() < m_Batches.size() ? m_Batches[views.size()] : m_Batches.emplace_back(m_Glyphs);
        widgets.Reset(viewport);
        GatherCanvases(*camera, widgets);
        if (FillsFrame(views.emplace_back(camera.Get(), viewport, &widgets)))
            break;
    }
    std::ranges::reverse(views);
    return views;
}

bool Renderer::FillsFrame(const View& view) const {
    return view.viewport == WholeFrame() && (view.widgets->CoversAll() || view.camera->clear == Camera::Clear::Colour);
}

std::vector<PixelArea> Renderer::FindDamage(std::span<View> views, bool still) {
    m_Damage.Begin(m_Frame->Size());
    bool isBlurred = false;
    for (View& view : views) {
        const Camera& camera = *view.camera;
        // Meshes under widgets that cover everything are not updated; `meshes` stays null, and a
        // later Update compares with what the layer last held.
        if (!view.widgets->CoversAll()) {
            MeshPass& meshes = MeshPassOf(camera);
            m_Damage.Add(meshes.Update(camera, m_Frame->Size(), view.viewport, still));
            view.meshes = meshes.HasMeshes() ? &meshes : nullptr;
        }
        const float blur = BlurRadius(camera);
        isBlurred |= blur > 0;
        // This mark spans the whole frame, so a view that moves, gains or loses its meshes, or
        // changes background or blur redraws all of it.
        m_Damage.Add(
            {Fingerprint().Add(view.viewport, view.meshes, camera.clear, camera.background, blur), WholeFrame()});
        for (const Mark& mark : view.widgets->Marks())
            m_Damage.Add(mark);
    }
    const std::vector<PixelArea> areas = m_Damage.End();
    // A blur reads the whole frame as it stands at that moment.
    return isBlurred && !areas.empty() ? std::vector{WholeFrame()} : areas;
}

MeshPass& Renderer::MeshPassOf(const Camera& camera) {
    const auto known = std::ranges::find(m_MeshPasses, &camera, [](const auto& entry) { return entry.first.Get(); });
    return (known != m_MeshPasses.end() ? *known : m_MeshPasses.emplace_back(&camera, MeshPass())).second;
}

// The views run from back to front, so the last background wins. One that covers only part of the
// frame would leave two colours, hence no answer.
std::optional<Color> Renderer::PlainColour(std::span<const View> views) const {
    // Where no view fills the frame, its background is black.
    Color colour = kBlack;
    for (const View& view : views) {
        if (view.meshes || !view.widgets->Marks().empty() || BlurRadius(*view.camera) > 0)
            return {};
        if (view.camera->clear == Camera::Clear::Colour) {
            if (view.viewport != WholeFrame())
                return {};
            colour = view.camera->background;
        }
    }
    return colour;
}

void Renderer::Present(glm::ivec2 origin) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const PixelArea area{origin, origin + glm::ivec2(m_Frame->Size())};
    if (!m_Plain)
        return Copy(area);
    // A software renderer would have to compile the copy before it could show the first frame.
    const Scissor scissor(area);
    glClearColor(m_Plain->r, m_Plain->g, m_Plain->b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// With a shader of the content, which the driver keeps from one run to the next; a blit from a texture to the
/// window would make a software renderer compile a shader of its own in every run.
void Renderer::Copy(const PixelArea& area) {
    SetViewport(area);
    SetBlend(Material::Blend::Opaque);
    const TextureView frame{.name = m_Frame->Gpu().Flat(1), .revision = m_Frame->Gpu().Revision(), .nearest = true};
    Program::Use(BuiltInShader("Copy"), {.mainTexture = frame}).Set("u_PixelSize", 1.0f / m_Frame->Size());
    DrawCalls::FillViewport();
}

void Renderer::DrawView(const View& view, std::span<const PixelArea> areas) {
    const Camera& camera = *view.camera;
    for (const PixelArea& area : areas) {
        if (view.meshes)
            view.meshes->Show(camera, *m_Frame, area);
        else if (camera.clear == Camera::Clear::Colour && !view.widgets->CoversAll() && area.Overlaps(view.viewport))
            Clear(area.Within(view.viewport), camera.background);
    }
    // Not every path above binds the frame: where widgets cover everything, none does.
    Bind(*m_Frame);
    view.widgets->Draw(areas);
    // Blurs this view and all behind it; views drawn later stay sharp.
    if (const float radius = BlurRadius(camera); radius > 0)
        Blur(radius);
}

void Renderer::Clear(const PixelArea& area, Color colour) {
    Bind(*m_Frame);
    const Scissor scissor(area);
    glClearColor(colour.r, colour.g, colour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::Blur(float radius) {
    // The small pictures follow the canvas, so the blur looks and costs the same at any window size.
    constexpr float kUnitsPerPixel = 8;
    // A canvas of 1920 by 1080 units gives 240 by 135 pixels, and `half` has twice that each way.
    const glm::ivec2 size(Screen::CanvasSize() / kUnitsPerPixel);
    auto& [half, small, spare] = m_BlurSteps;
    Resize(half, size * 2);
    Resize(small, size);
    Resize(spare, size);

    const std::shared_ptr<Material> blur = Material::Create("Blur");
    blur->SetFloat("_Parameter", radius / kUnitsPerPixel / 2);
    half->Blit(*m_Frame);
    small->Blit(*half);
    // Two textures take turns, since one cannot be read while it is drawn into.
    spare->Blit(*small, blur.get(), 1);
    small->Blit(*spare, blur.get(), 2);
    m_Frame->Blit(*small);
}

void Renderer::DrawOverlay(const Gather& gather) {
    DrawWidgets(*m_Frame, gather);
    // Otherwise Present would fill the window with the plain colour and lose the overlay.
    m_Plain.reset();
    Invalidate();
}

void Renderer::DrawWidgets(RenderTexture& target, const Gather& gather) {
    const PixelArea whole{glm::ivec2(0), target.Size()};
    m_Overlay.Reset(whole);
    m_Overlay.Place(glm::ortho(0.0f, target.Size().x, target.Size().y, 0.0f), {});
    gather(m_Overlay);
    Bind(target);
    m_Overlay.Draw({&whole, 1});
}

Bitmap Renderer::Capture(int scale) {
    Canvas::FitAll();
    Layout::Flush();
    Invalidate();
    Draw(scale, true);
    // The window has not been given this picture.
    Invalidate();
    Bitmap picture = m_Frame->ReadPixels();
    for (Pixel& pixel : picture.Pixels())
        pixel.a = 255;
    return picture;
}

} // namespace Engine
