/*
 * Keeps the drawn meshes in a picture that outlasts the frame, so that only what changed is drawn
 * again. Compare takes the new marks and returns the area that differs; draws go between Begin and
 * End, and CopyTo puts the result into a frame. Compare must come first, as it creates the picture
 * and chooses between the shared multisampled buffers and drawing straight into the picture.
 */
#include "engine/render/passes/MeshLayer.h"

#include "engine/render/gpu/GpuPicture.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

constexpr int kSamples = 4;

/// Samples are of no use once they are resolved, so one set of buffers serves every camera.
struct SampleBuffers {
    glm::ivec2 size{0};
    GpuHandle framebuffer;
    GpuHandle colour;
    GpuHandle depthAndStencil;
} s_Samples;

// Leaves it bound, as AttachNewBuffer attaches to whichever framebuffer is bound.
GpuHandle BindNewFramebuffer() {
    GpuHandle framebuffer(GpuHandle::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    return framebuffer;
}

GpuHandle AttachNewBuffer(GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
    GpuHandle buffer(GpuHandle::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

void Copy(unsigned from, RenderTexture& to, const PixelArea& area) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Gpu().Framebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    // OpenGL ES resolves samples only between equal rectangles, so the area has the same place on
    // both sides.
    glBlitFramebuffer(area.min.x, area.min.y, area.max.x, area.max.y, area.min.x, area.min.y, area.max.x, area.max.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace

void MeshLayer::ReserveSamples(glm::ivec2 size) {
    // They are also given back when the window shrinks well below them, as those of a large window take hundreds of
    // megabytes; a window dragged a little smaller keeps them.
    const bool fits = glm::max(s_Samples.size, size) == s_Samples.size;
    // With 2000 x 1000 held, 1600 x 900 keeps the buffers but 1200 x 800 does not, as twice
    // 960,000 is below 2,000,000.
    const bool isFarTooLarge = s_Samples.size.x * s_Samples.size.y > 2 * size.x * size.y;
    if (s_Samples.framebuffer && fits && !isFarTooLarge)
        return;
    // The old ones go first, so that the two never take memory at once.
    s_Samples = {};
    s_Samples = {size, BindNewFramebuffer()};
    s_Samples.colour = AttachNewBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, kSamples);
    s_Samples.depthAndStencil = AttachNewBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, kSamples);
}

PixelArea MeshLayer::Compare(std::vector<Mark> marks, Fingerprint setting, glm::ivec2 size, bool multisampled) {
    if (!m_Picture || m_Picture->Size() != Vec2(size)) {
        m_Picture = RenderTexture::Create(size.x, size.y);
        // The framebuffer is tied to the old picture's texture; Begin makes another when it needs
        // one.
        m_Framebuffer = {};
    }
    m_IsMultisampled = multisampled;
    // The difference needs both lists sorted by look, so the order of the draws does not count. It
    // leaves what is in just one list: after A and B, now A and C, the areas of B and C are drawn
    // again, which clears the old place and fills the new. A mark whose area alone changed goes
    // unnoticed, so its look must cover its place.
    std::ranges::sort(marks, {}, &Mark::look);
    std::vector<Mark> changed;
    std::ranges::set_symmetric_difference(marks, m_Marks, std::back_inserter(changed), {}, &Mark::look, &Mark::look);
    m_Marks = std::move(marks);

    setting.Add(size, multisampled);
    if (std::exchange(m_Setting, setting) != setting)
        return {glm::ivec2(0), size};
    PixelArea area;
    for (const Mark& mark : changed)
        area.Add(mark.area);
    return area;
}

PixelArea MeshLayer::Reach() const {
    PixelArea area;
    for (const Mark& mark : m_Marks)
        area.Add(mark.area);
    return area;
}

void MeshLayer::Begin(const PixelArea& area, Color background) {
    if (m_IsMultisampled) {
        ReserveSamples(m_Picture->Size());
    } else if (!m_Framebuffer) {
        const unsigned picture = m_Picture->Gpu().Flat(1);
        m_Framebuffer = BindNewFramebuffer();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
        m_DepthAndStencil = AttachNewBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, m_Picture->Size(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, (m_IsMultisampled ? s_Samples.framebuffer : m_Framebuffer).Name());
    const glm::ivec2 size = area.Size();
    // The clear obeys the scissor too, so the rest of the picture is kept.
    if (Vec2(size) != m_Picture->Size())
        glEnable(GL_SCISSOR_TEST);
    glScissor(area.min.x, area.min.y, size.x, size.y);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void MeshLayer::End(const PixelArea& area) {
    glDisable(GL_SCISSOR_TEST);
    // Must be the area given to Begin, as outside it the shared buffers may hold samples of other
    // draws. Without multisampling the draws are in the picture already.
    if (m_IsMultisampled)
        Copy(s_Samples.framebuffer.Name(), *m_Picture, area);
}

void MeshLayer::CopyTo(RenderTexture& frame, const PixelArea& area) const {
    Copy(m_Picture->Gpu().Framebuffer(), frame, area);
}

} // namespace Engine
