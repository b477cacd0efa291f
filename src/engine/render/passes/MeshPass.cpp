/*
 * Keeps a picture of the meshes one camera sees and redraws only the area that changed. Update
 * settles which view matrix is in force, turns renderers into sorted items, picks the sun and its
 * shadow map, then fingerprints all of that so that the layer can tell what differs from the last
 * frame. Redraw goes over the items that touch the changed area, first their surfaces and then
 * their outlines, and Show puts the picture into a frame. Items hold bare pointers to meshes and
 * materials, so they hold good for the Update that gathered them, not beyond.
 */
#include "engine/render/passes/MeshPass.h"

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gpu/GpuMesh.h"
#include "engine/render/gpu/Program.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Screen.h"

#include <GLES3/gl3.h>

#include <bit>
#include <ranges>

namespace Engine {
namespace {

constexpr size_t kMostLamps = 8;
constexpr float kDefaultOutlineWidth = 7;
constexpr int kFramesToSettle = 6;
/// A camera that eases to a halt never quite stops; a shift of fewer pixels than this is no movement.
constexpr float kUnseenShift = 0.15f;

const Material& Plain() {
    static const auto s_Plain = std::make_shared<const Material>();
    return *s_Plain;
}

// A scale of zero on some axis gives a determinant of 0; SetPlacement could not invert such a
// matrix.
bool IsDrawable(const MeshRenderer& renderer, const Camera& camera) {
    return renderer.mesh && !renderer.mesh->Bounds().IsEmpty() && (renderer.Self().Layer() & camera.layers) != 0 &&
           glm::determinant(glm::mat3(renderer.Self().LocalToWorld())) != 0;
}

bool IsOpaque(const Material* material) {
    return !material || material->blend == Material::Blend::Opaque;
}

/// What a box covers in clip space; none if it is out of view.
std::optional<Extents> OnScreen(const Extents& box, const Mat4& toClip) {
    Extents covered;
    // Each bit stands for one side of the view and stays set only if all eight corners lie beyond
    // that side. With w = 1 and x from 2 to 3, every corner has x > w, so bit 1 survives and the
    // box is out of view.
    unsigned allOutside = ~0u;
    for (int i = 0; i < 8; ++i) {
        const Vec4 p = toClip * Vec4(box.Corner(i), 1);
        allOutside &= (p.x < -p.w) | (p.x > p.w) << 1 | (p.y < -p.w) << 2 | (p.y > p.w) << 3 | (p.z < -p.w) << 4 |
                      (p.z > p.w) << 5;
        // A corner at or behind the eye has no usable quotient, so it counts as covering the whole
        // view.
        covered.Add(p.w > 0 ? Extents{Vec3(p) / p.w, Vec3(p) / p.w} : Extents{Vec3(-1), Vec3(1)});
    }
    return allOutside == 0 ? std::optional(covered) : std::nullopt;
}

Color OutlineColour(const Material& material) {
    static const PropertyKey kColour("_OutlineColor");
    return material.GetColor(kColour);
}

float OutlineWidth(const Material& material) {
    static const PropertyKey kWidth("_OutlineWidth");
    return OutlineColour(material).a <= 0 ? 0 : material.Has(kWidth) ? material.GetFloat(kWidth) : kDefaultOutlineWidth;
}

Vec3 Rgb(Color colour) {
    return {colour.r, colour.g, colour.b};
}

struct Lamps {
    std::vector<Vec4> places;
    std::vector<Vec4> colours;
};

/// The nearest lamps that reach a box, padded with dark ones to a power of two so that few shader variants serve.
Lamps LampsFor(const Extents& box, LayerMask layer) {
    std::vector<std::pair<float, const Light*>> near;
    for (const Light* light : Roster<Light>::All()) {
        if (light->kind != Light::Kind::Lamp || (light->layers & layer) == 0)
            continue;
        const Vec3 place = light->Self().Position();
        // The clamp gives the point of the box nearest to the lamp, so a lamp inside the box is at
        // distance 0. Passing this test also means that the range is above 0, which the division
        // below needs.
        if (glm::distance(glm::clamp(place, box.min, box.max), place) < light->range)
            near.emplace_back(glm::distance((box.min + box.max) / 2.0f, place), light);
    }
    std::ranges::stable_sort(near, {}, [](const auto& entry) { return entry.first; });
    near.resize(std::min(near.size(), kMostLamps));

    Lamps lamps;
    for (const auto& [distance, light] : near) {
        lamps.places.emplace_back(light->Self().Position(), 1 / (light->range * light->range));
        lamps.colours.push_back(light->color.ToVec4() * light->intensity);
    }
    // Gives 0, 2, 4 or 8: one lamp makes 2, three make 4, five make 8.
    const size_t count = near.empty() ? 0 : std::bit_ceil(std::max<size_t>(near.size(), 2));
    lamps.places.resize(count, Vec4(0));
    lamps.colours.resize(count, Vec4(0));
    return lamps;
}

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

} // namespace

// The order matters: FollowCamera looks at the items of the last frame before Gather replaces
// them, Gather uses the matrix that FollowCamera settled on, and Setting needs the sun and
// m_BlursEdges of this frame. Without items the layer is left as it was, and the caller learns of
// that from HasMeshes.
PixelArea MeshPass::Update(const Camera& camera, glm::ivec2 frameSize, const PixelArea& viewport, bool still) {
    m_Viewport = viewport;
    m_PixelsPerCanvasUnit = static_cast<float>(frameSize.y) / Screen::CanvasSize().y;
    FollowCamera(camera);
    Gather(camera);
    if (m_Items.empty())
        return {};
    PrepareSun(camera);

    if (still)
        m_FramesAtRest = kFramesToSettle;
    const bool smooth = Graphics::Quality().smoothEdges;
    // Hardware multisamples at once, a software renderer only after six frames in a row without a
    // visible shift, or for a still. The switch changes the whole picture, so blurred edges are
    // then drawn anew.
    const bool multisampled = smooth && (!GpuContext::IsSoftware() || m_FramesAtRest >= kFramesToSettle);
    m_BlursEdges = smooth && !multisampled;
    if (smooth)
        MeshLayer::ReserveSamples(frameSize);
    const PixelArea changed = m_Layer.Compare(Marks(), Setting(camera), frameSize, multisampled);
    if (!changed.IsEmpty())
        Redraw(changed, camera.clear == Camera::Clear::Colour ? camera.background.WithAlpha(1) : kClear);
    return changed;
}

void MeshPass::Show(const Camera& camera, RenderTexture& frame, const PixelArea& area) const {
    const bool replaces = camera.clear == Camera::Clear::Colour;
    // A camera with a background has to fill its whole viewport; another only blends over what is
    // there, so nothing beyond the reach of its meshes is needed.
    const PixelArea shown = area.Within(replaces ? m_Viewport : m_Layer.Reach());
    if (shown.IsEmpty())
        return;
    if (replaces && !m_BlursEdges)
        return m_Layer.CopyTo(frame, shown);
    Material copy;
    copy.blend = replaces ? Material::Blend::Opaque : Material::Blend::Alpha;
    const Scissor scissor(shown);
    frame.Blit(m_Layer.Picture(), &copy, m_BlursEdges);
}

// The item has layer 0, so no lamp matches it, and there is no sun: this goes through the shader
// variant without lamps and shadows. `box` is declared before `pass` and so outlives the bare
// pointer in its item.
void MeshPass::Rehearse(const Material* material, bool multisampled) {
    const std::shared_ptr<Mesh> box = Mesh::Create(Geometry::Box(Vec3(1)));
    const PixelArea patch{{0, 0}, {2, 2}};
    MeshPass pass;
    pass.m_Viewport = {{0, 0}, {3, 3}};
    pass.m_ViewProjection = Mat4(1);
    if (material)
        pass.m_Items = {{.mesh = box.get(), .material = material, .area = patch}};
    pass.m_Layer.Compare({}, {}, pass.m_Viewport.Size(), multisampled);
    pass.Redraw(patch, kBlack);
}

void MeshPass::FollowCamera(const Camera& camera) {
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Only the bounds of the last frame's items are looked at; their meshes may be gone.
    const auto shifts = [&](const Item& item) {
        return std::ranges::any_of(std::array{item.bounds.min, item.bounds.max}, [&](Vec3 corner) {
            const Vec4 was = m_ViewProjection * Vec4(corner, 1), is = viewProjection * Vec4(corner, 1);
            // Clip space is 2 high, so half the viewport's height turns a distance into pixels: at
            // 800 pixels, 0.0003 becomes 0.12 and passes for no movement.
            return glm::distance(was / was.w, is / is.w) * static_cast<float>(m_Viewport.Size().y) / 2 > kUnseenShift;
        });
    };
    // While the shift stays unseen the old matrix is kept, so small steps add up against it: two
    // of 0.1 pixels make 0.2, and the camera is followed. With no items there is nothing to
    // compare, so the new matrix is taken.
    if (m_Items.empty() || std::ranges::any_of(m_Items, shifts)) {
        m_ViewProjection = viewProjection;
        m_Eye = camera.Self().Position();
        m_FramesAtRest = 0;
    } else {
        m_FramesAtRest = std::min(m_FramesAtRest + 1, kFramesToSettle);
    }
}

void MeshPass::Gather(const Camera& camera) {
    const Vec3 forward = camera.Self().Forward();
    const Vec2 size(m_Viewport.Size());
    const auto toPixels = [&](Vec3 clip, float margin) {
        // In a viewport 800 wide with a margin of -3, a clip x of -0.5 becomes 200, then 197. The
        // clamp keeps the area inside the viewport.
        return glm::ivec2(glm::clamp((Vec2(clip) + 1.0f) / 2.0f * size + margin, Vec2(0), size)) + m_Viewport.min;
    };
    m_Items.clear();
    for (const MeshRenderer* renderer : Roster<MeshRenderer>::All()) {
        if (!IsDrawable(*renderer, camera))
            continue;
        const Mat4& model = renderer->Self().LocalToWorld();
        const std::optional<Extents> covered = OnScreen(renderer->mesh->Bounds(), m_ViewProjection * model);
        if (!covered)
            continue;
        const Extents bounds = renderer->mesh->Bounds().Transformed(model);
        const float distance = glm::dot((bounds.min + bounds.max) / 2.0f - m_Eye, forward);
        // Each material draws the whole mesh once more, so two materials make two items. A
        // renderer without materials, or an empty slot, falls back to Plain.
        for (size_t i = 0; i < std::max<size_t>(renderer->materials.size(), 1); ++i) {
            const Material& material =
                i < renderer->materials.size() && renderer->materials[i] ? *renderer->materials[i] : Plain();
            if (!IsOpaque(&material) && renderer->color.a <= 0)
                continue;
            // The outline grows beyond the box, so the area has to include its width in pixels, or
            // a moving mesh would leave bits of it behind.
            const float margin = 3 + OutlineWidth(material) * m_PixelsPerCanvasUnit;
            const PixelArea area{toPixels(covered->min, -margin), toPixels(covered->max, margin)};
            m_Items.push_back({renderer->mesh.get(), &material, model, renderer->color, renderer->Self().Layer(),
                               bounds, area, distance});
        }
    }
    // Opaque ones from the front, so that what they hide is not shaded; blended ones from the back.
    std::ranges::stable_sort(m_Items, {}, [](const Item& item) {
        // `order` outranks distance within each group. Distances 2 and 5 sort as 2, 5 when opaque
        // and as -5, -2 when blended, so the farther blended one comes first.
        const bool blended = !IsOpaque(item.material);
        return std::tuple(blended, item.material->order, blended ? -item.distance : item.distance);
    });
}

void MeshPass::PrepareSun(const Camera& camera) {
    const auto lights = Roster<Light>::All();
    const auto sun = std::ranges::find_if(
        lights, [&](const Light* light) { return light->kind == Light::Kind::Sun && (light->layers & camera.layers); });
    m_Sun = sun != lights.end() ? *sun : nullptr;
    m_HasShadows = false;
    if (!m_Sun || !m_Sun->shadows || Graphics::Quality().shadowSize == 0)
        return;

    std::vector<const MeshRenderer*> casters;
    // Casters are not tested against the view, as one outside it can still throw a shadow into it.
    for (const MeshRenderer* renderer : Roster<MeshRenderer>::All()) {
        if (renderer->castShadows && IsDrawable(*renderer, camera) && IsOpaque(renderer->GetMaterial().get()))
            casters.push_back(renderer);
    }
    m_HasShadows = m_Shadows.Update(casters, -m_Sun->Self().Forward(), Graphics::Quality().shadowSize);
}

Fingerprint MeshPass::Setting(const Camera& camera) const {
    Fingerprint setting;
    setting.Add(m_ViewProjection, m_Viewport, m_BlursEdges, camera.clear, camera.background);
    if (m_Sun)
        setting.Add(m_Sun->Self().Forward(), m_Sun->color, m_Sun->intensity, m_Sun->sky, m_Sun->ground);
    // The contents cover every caster, so one that moves redraws the whole picture: its shadow may
    // fall on any mesh.
    return m_HasShadows ? setting.Add(m_Shadows.Contents()) : setting;
}

std::vector<Mark> MeshPass::Marks() const {
    std::vector<Mark> marks;
    for (const Item& item : m_Items) {
        Fingerprint look = item.material->Look();
        look.Add(item.mesh->Revision(), item.model, item.tint);
        // Lamps belong to the mark of each item they reach, so a lamp that moves redraws those
        // items and not the whole picture.
        const Lamps lamps = LampsFor(item.bounds, item.layer);
        for (size_t i = 0; i < lamps.places.size(); ++i)
            look.Add(lamps.places[i], lamps.colours[i]);
        marks.push_back({look, item.area});
    }
    return marks;
}

// Items that touch the area are drawn in their sorted order; the limit set by Begin cuts off what
// lies outside, so the rest of the picture keeps its pixels.
void MeshPass::Redraw(const PixelArea& area, Color background) {
    auto touched = m_Items | std::views::filter([&](const Item& item) { return item.area.Overlaps(area); });
    m_Layer.Begin(area, background);
    SetViewport(m_Viewport);
    // A second material of a mesh lands at the depth of the first and has to pass.
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(-1, -2);
    for (const Item& item : touched)
        DrawItem(item);
    // A blended item can leave depth writes off, and a depth clear such as that of
    // ShadowMap::Update would then do nothing.
    glDepthMask(GL_TRUE);
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL})
        glDisable(capability);
    for (const Item& item : touched)
        DrawOutline(item);
    m_Layer.End(area);
}

void MeshPass::SetPlacement(Program& program, const Item& item) const {
    const Mat4& model = item.model;
    program.Set("u_Model", model);
    program.Set("u_NormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    program.Set("u_ViewProjection", m_ViewProjection);
    // A mirroring matrix turns the winding round: a scale of (-1, 1, 1) has determinant -1.
    glFrontFace(glm::determinant(glm::mat3(model)) > 0 ? GL_CW : GL_CCW);
}

void MeshPass::SetSun(Program& program) const {
    static const auto s_Default = std::make_shared<const Light>();
    const Light& sun = m_Sun ? *m_Sun : *s_Default;
    program.Set("u_ToSun", m_Sun ? -m_Sun->Self().Forward() : glm::normalize(Vec3(-0.4f, 0.8f, -0.45f)));
    program.Set("u_SunColour", Rgb(sun.color) * sun.intensity);
    program.Set("u_Sky", Rgb(sun.sky));
    program.Set("u_Ground", Rgb(sun.ground));
    if (m_HasShadows) {
        program.Set("u_ShadowMap", m_Shadows.View());
        program.Set("u_ShadowMatrix", m_Shadows.WorldToMap());
        program.Set("u_ShadowBias", m_Shadows.Bias());
    }
}

void MeshPass::DrawItem(const Item& item) const {
    const Material& material = *item.material;
    const Lamps lamps = LampsFor(item.bounds, item.layer);
    Program& program =
        Program::Use(material.shader ? *material.shader : BuiltInShader("Lit"),
                     {.material = &material, .lamps = static_cast<int>(lamps.places.size()), .shadows = m_HasShadows});
    SetPlacement(program, item);
    SetSun(program);
    program.Set("u_LampPlaces", lamps.places);
    program.Set("u_LampColours", lamps.colours);
    program.Set("u_Tint", item.tint.ToVec4());
    program.Set("u_Eye", m_Eye);
    program.Set("u_Time", static_cast<float>(Time::Now()));

    SetBlend(material.blend);
    Switch(GL_CULL_FACE, !material.twoSided);
    Switch(GL_DEPTH_TEST, material.depthTest);
    Switch(GL_POLYGON_OFFSET_FILL, material.decal);
    // Unless the material decides, only opaque items write depth, so a blended one does not hide
    // what is drawn after it.
    glDepthMask(material.depthWrite.value_or(IsOpaque(&material)));
    item.mesh->Gpu().Draw();
}

void MeshPass::DrawOutline(const Item& item) const {
    const float width = OutlineWidth(*item.material) * m_PixelsPerCanvasUnit;
    if (width <= 0)
        return;
    GpuMesh& mesh = item.mesh->Gpu();
    mesh.PrepareOutline(item.mesh->GetGeometry());

    // The mesh marks its pixels; a grown copy then colours each unmarked pixel once.
    glEnable(GL_STENCIL_TEST);
    // A pixel passes while its lowest bit is 0, and the bit is set to 1 as it is drawn. Nothing
    // here resets the bits between items, so where two outlines meet, the first one drawn keeps
    // the pixel.
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    SetBlend(Material::Blend::Alpha);
    for (const bool grown : {false, true}) {
        Program& program = Program::Use(BuiltInShader("Silhouette"), {.pass = 1});
        SetPlacement(program, item);
        program.Set("u_Tint", grown ? OutlineColour(*item.material).ToVec4() : Vec4(0));
        // Turns pixels into clip units: 4 pixels in a viewport 800 wide give 2 * 4 / 800 = 0.01.
        program.Set("u_Growth", 2 * (grown ? width : 0.01f) / Vec2(m_Viewport.Size()));
        mesh.Draw();
    }
    glDisable(GL_STENCIL_TEST);
}

} // namespace Engine
