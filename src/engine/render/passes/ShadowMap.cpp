/*
 * Draws the depth of the casters as the sun sees them, and keeps that map until the sun's
 * direction, the size or a caster changes. Update compares fingerprints first, then fills the map
 * through the matrix from Fit, which also leaves the matrix and bias for whoever reads the map.
 */
#include "engine/render/passes/ShadowMap.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/gpu/GpuMesh.h"
#include "engine/render/gpu/Program.h"
#include "engine/scene/Object.h"

#include <GLES3/gl3.h>

namespace Engine {

bool ShadowMap::Update(std::span<const MeshRenderer* const> casters, Vec3 toSun, int size) {
    if (casters.empty())
        return false;
    Fingerprint contents = Fingerprint().Add(toSun, size);
    for (const MeshRenderer* caster : casters)
        contents.Add(caster->mesh->Revision(), caster->Self().LocalToWorld());
    if (std::exchange(m_Contents, contents) == contents)
        return true;
    m_ToSun = toSun;

    if (std::exchange(m_Size, size) != size) {
        m_Depth = NewTexture(GL_DEPTH_COMPONENT16, size, size);
        m_Framebuffer = GpuHandle(GpuHandle::Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Depth.Name(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4);
    Program& program = Program::Use(BuiltInShader("Silhouette"));
    // Fit reads m_ToSun and m_Size, so both have to be set by now.
    program.Set("u_ViewProjection", Fit(casters));
    for (const MeshRenderer* caster : casters) {
        program.Set("u_Model", caster->Self().LocalToWorld());
        caster->mesh->Gpu().Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    return true;
}

Mat4 ShadowMap::Fit(std::span<const MeshRenderer* const> casters) {
    const Mat4 view =
        glm::mat4_cast(glm::inverse(LookRotation(-m_ToSun, std::abs(m_ToSun.y) > 0.99f ? kForward : kUp)));
    Extents seen;
    for (const MeshRenderer* caster : casters)
        seen.Add(caster->mesh->Bounds().Transformed(view * caster->Self().LocalToWorld()));

    // The frame moves in coarse steps, or every shadow would shimmer whenever one caster moves. Its rim stays
    // empty, since the rim stands for all that lies outside.
    const float step = std::exp2(std::ceil(std::log2(glm::length(seen.max - seen.min) + 1e-3f))) / 32;
    // A diagonal of 20 rounds up to 32 and gives a step of 1, so a minimum of 3.2 becomes 2.5 and
    // a maximum of 7.4 becomes 8.5.
    const Vec3 min = (glm::floor(seen.min / step) - 0.5f) * step;
    const Vec3 span = (glm::ceil(seen.max / step) + 0.5f) * step - min;
    m_WorldToMap = glm::translate(glm::scale(Mat4(1), 1.0f / span), -min) * view;
    // The width of one texel in world units, along the longer side.
    m_Bias = std::max(span.x, span.y) / static_cast<float>(m_Size);
    // Stretches the map's range of 0 to 1 to the clip range of -1 to 1, so 0.5 becomes 0.
    return glm::scale(glm::translate(Mat4(1), Vec3(-1)), Vec3(2)) * m_WorldToMap;
}

} // namespace Engine
