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

namespace Engine {
namespace {

constexpr size_t kMostLamps = 8;
constexpr float kDefaultOutlineWidth = 7;
/// Room around the meshes for their outlines and smoothed edges, in fractions of the viewport.
constexpr float kReachMargin = 0.02f;

const Material& Plain() {
    static const auto s_Plain = std::make_shared<const Material>();
    return *s_Plain;
}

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
    unsigned allOutside = ~0u;
    for (int i = 0; i < 8; ++i) {
        const Vec4 p = toClip * Vec4(box.Corner(i), 1);
        allOutside &= (p.x < -p.w) | (p.x > p.w) << 1 | (p.y < -p.w) << 2 | (p.y > p.w) << 3 | (p.z < -p.w) << 4 |
                      (p.z > p.w) << 5;
        covered.Add(p.w > 0 ? Extents{Vec3(p) / p.w, Vec3(p) / p.w} : Extents{Vec3(-1), Vec3(1)});
    }
    return allOutside == 0 ? std::optional(covered) : std::nullopt;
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
    const size_t count = near.empty() ? 0 : std::bit_ceil(std::max<size_t>(near.size(), 2));
    lamps.places.resize(count, Vec4(0));
    lamps.colours.resize(count, Vec4(0));
    return lamps;
}

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

} // namespace

bool MeshPass::Draw(const Camera& camera, RenderTexture& frame, glm::ivec4 viewport) {
    Gather(camera);
    if (m_Items.empty())
        return false;
    PrepareSun(camera);

    const bool replaces = camera.clear == Camera::Clear::Colour;
    const Vec2 size(viewport.z, viewport.w);
    const auto toPixels = [&](Vec3 clip, float margin) {
        return glm::ivec2(glm::clamp(Vec2(clip) / 2.0f + 0.5f + margin, 0.0f, 1.0f) * size) + glm::ivec2(viewport);
    };
    const glm::ivec2 min = toPixels(replaces ? Vec3(-1) : m_Reach.min, -kReachMargin);
    const glm::ivec2 max = toPixels(replaces ? Vec3(1) : m_Reach.max, kReachMargin);

    BindLayer(frame);
    const Color background = replaces ? camera.background.WithAlpha(1) : kClear;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(-1, -2);
    for (const Item& item : m_Items)
        DrawItem(item);
    glDepthMask(GL_TRUE);
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL})
        glDisable(capability);
    for (const Item& item : m_Items)
        DrawOutline(item, Screen::CanvasSize() * camera.viewport.Size());

    Material overlay;
    overlay.blend = replaces ? Material::Blend::Opaque : Material::Blend::Alpha;
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    frame.Blit(*m_Layer, &overlay, Graphics::Quality().smoothEdges);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void MeshPass::EndFrame() {
    std::erase_if(m_ShadowMaps, [](const auto& entry) { return !entry.first; });
}

void MeshPass::Gather(const Camera& camera) {
    m_ViewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    m_Eye = camera.Self().Position();
    const Vec3 forward = camera.Self().Forward();
    m_Items.clear();
    m_Reach = {};
    for (const MeshRenderer* renderer : Roster<MeshRenderer>::All()) {
        if (!IsDrawable(*renderer, camera))
            continue;
        const Extents bounds = renderer->mesh->Bounds().Transformed(renderer->Self().LocalToWorld());
        const std::optional<Extents> covered = OnScreen(bounds, m_ViewProjection);
        if (!covered)
            continue;
        const float distance = glm::dot((bounds.min + bounds.max) / 2.0f - m_Eye, forward);
        for (size_t i = 0; i < std::max<size_t>(renderer->materials.size(), 1); ++i) {
            const Material* material = renderer->materials.empty() ? nullptr : renderer->materials[i].get();
            if (!IsOpaque(material) && renderer->color.a <= 0)
                continue;
            m_Items.push_back({renderer, material ? material : &Plain(), bounds, distance});
            m_Reach.Add(*covered);
        }
    }
    // Opaque ones from the front, so that what they hide is not shaded; blended ones from the back.
    std::ranges::stable_sort(m_Items, {}, [](const Item& item) {
        const bool blended = !IsOpaque(item.material);
        return std::tuple(blended, item.material->order, blended ? -item.distance : item.distance);
    });
}

void MeshPass::PrepareSun(const Camera& camera) {
    const auto lights = Roster<Light>::All();
    const auto sun = std::ranges::find_if(
        lights, [&](const Light* light) { return light->kind == Light::Kind::Sun && (light->layers & camera.layers); });
    m_Sun = sun != lights.end() ? *sun : nullptr;
    m_Shadows = nullptr;
    if (!m_Sun || !m_Sun->shadows || Graphics::Quality().shadowSize == 0)
        return;

    std::vector<const MeshRenderer*> casters;
    for (const MeshRenderer* renderer : Roster<MeshRenderer>::All()) {
        if (renderer->castShadows && IsDrawable(*renderer, camera) && IsOpaque(renderer->GetMaterial().get()))
            casters.push_back(renderer);
    }
    auto known = std::ranges::find(m_ShadowMaps, m_Sun, [](const auto& entry) { return entry.first.Get(); });
    ShadowMap& map = (known != m_ShadowMaps.end() ? *known : m_ShadowMaps.emplace_back(m_Sun, ShadowMap())).second;
    if (map.Update(casters, -m_Sun->Self().Forward(), Graphics::Quality().shadowSize))
        m_Shadows = &map;
}

void MeshPass::BindLayer(const RenderTexture& frame) {
    const bool isNew = !m_Layer || m_Layer->Size() != frame.Size();
    if (isNew)
        m_Layer = RenderTexture::Create(frame.Width(), frame.Height());
    glBindFramebuffer(GL_FRAMEBUFFER, m_Layer->Gpu().Framebuffer());
    if (isNew) {
        m_DepthAndStencil = GpuHandle(GpuHandle::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_DepthAndStencil.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frame.Width(), frame.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_DepthAndStencil.Name());
    }
}

void MeshPass::SetPlacement(Program& program, const Item& item) const {
    const Mat4& model = item.renderer->Self().LocalToWorld();
    program.Set("u_Model", model);
    program.Set("u_NormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    program.Set("u_ViewProjection", m_ViewProjection);
    glFrontFace(glm::determinant(glm::mat3(model)) > 0 ? GL_CW : GL_CCW);
}

void MeshPass::SetSun(Program& program) const {
    static const auto s_Default = std::make_shared<const Light>();
    const Light& sun = m_Sun ? *m_Sun : *s_Default;
    program.Set("u_ToSun", m_Sun ? -m_Sun->Self().Forward() : glm::normalize(Vec3(-0.4f, 0.8f, -0.45f)));
    program.Set("u_SunColour", Rgb(sun.color) * sun.intensity);
    program.Set("u_Sky", Rgb(sun.sky));
    program.Set("u_Ground", Rgb(sun.ground));
    if (m_Shadows) {
        program.Set("u_ShadowMap", m_Shadows->View());
        program.Set("u_ShadowMatrix", m_Shadows->WorldToMap());
        program.Set("u_ShadowBias", m_Shadows->Bias());
    }
}

void MeshPass::DrawItem(const Item& item) const {
    const Material& material = *item.material;
    const Lamps lamps = LampsFor(item.bounds, item.renderer->Self().Layer());
    Program& program = Program::Use(
        material.shader ? *material.shader : BuiltInShader("Lit"),
        {.material = &material, .lamps = static_cast<int>(lamps.places.size()), .shadows = m_Shadows != nullptr});
    SetPlacement(program, item);
    SetSun(program);
    program.Set("u_LampPlaces", lamps.places);
    program.Set("u_LampColours", lamps.colours);
    program.Set("u_Tint", item.renderer->color.ToVec4());
    program.Set("u_Eye", m_Eye);
    program.Set("u_Time", static_cast<float>(Time::Now()));

    SetBlend(material.blend);
    Switch(GL_CULL_FACE, !material.twoSided);
    Switch(GL_DEPTH_TEST, material.depthTest);
    Switch(GL_POLYGON_OFFSET_FILL, material.decal);
    glDepthMask(material.depthWrite.value_or(IsOpaque(&material)));
    item.renderer->mesh->Gpu().Draw();
}

void MeshPass::DrawOutline(const Item& item, Vec2 canvasSize) const {
    static const PropertyKey kColour("_OutlineColor"), kWidth("_OutlineWidth");
    const Color colour = item.material->GetColor(kColour);
    if (colour.a <= 0)
        return;
    const float width = item.material->Has(kWidth) ? item.material->GetFloat(kWidth) : kDefaultOutlineWidth;
    GpuMesh& mesh = item.renderer->mesh->Gpu();
    mesh.PrepareOutline(item.renderer->mesh->GetGeometry());

    // The mesh marks its pixels; a grown copy then colours each unmarked pixel once.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    SetBlend(Material::Blend::Alpha);
    for (const bool grown : {false, true}) {
        Program& program = Program::Use(BuiltInShader("Silhouette"), {.pass = 1});
        SetPlacement(program, item);
        program.Set("u_Tint", grown ? colour.ToVec4() : Vec4(0));
        program.Set("u_Growth", 2 * (grown ? width : 0.01f) / canvasSize);
        mesh.Draw();
    }
    glDisable(GL_STENCIL_TEST);
}

} // namespace Engine
