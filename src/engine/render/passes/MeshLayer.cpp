#include "engine/render/passes/MeshLayer.h"

#include "engine/render/gpu/GpuPicture.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

void Copy(unsigned from, RenderTexture& to, const PixelArea& area) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Gpu().Framebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBlitFramebuffer(area.min.x, area.min.y, area.max.x, area.max.y, area.min.x, area.min.y, area.max.x, area.max.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace

PixelArea MeshLayer::Compare(std::vector<Mark> marks, Fingerprint setting, glm::ivec2 size, int samples) {
    if (!m_Picture || m_Picture->Size() != Vec2(size)) {
        m_Picture = RenderTexture::Create(size.x, size.y);
        m_Plain = {};
        m_Multisampled = {};
    }
    m_Samples = samples;
    std::ranges::sort(marks, {}, &Mark::look);
    std::vector<Mark> changed;
    std::ranges::set_symmetric_difference(marks, m_Marks, std::back_inserter(changed), {}, &Mark::look, &Mark::look);
    m_Marks = std::move(marks);

    setting.Add(size, samples);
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

void MeshLayer::MakeBuffers(Buffers& buffers) const {
    const unsigned picture = m_Picture->Gpu().Flat(1);
    buffers.framebuffer = GpuHandle(GpuHandle::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer.Name());
    const auto attach = [&](GLenum attachment, GLenum format) {
        GpuHandle buffer(GpuHandle::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, format, m_Picture->Width(), m_Picture->Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
        return buffer;
    };
    buffers.depthAndStencil = attach(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8);
    if (m_Samples > 0)
        buffers.colour = attach(GL_COLOR_ATTACHMENT0, GL_RGBA8);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
}

void MeshLayer::Begin(const PixelArea& area, Color background) {
    Buffers& buffers = m_Samples > 0 ? m_Multisampled : m_Plain;
    if (!buffers.framebuffer)
        MakeBuffers(buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer.Name());
    const glm::ivec2 size = area.Size();
    if (Vec2(size) != m_Picture->Size())
        glEnable(GL_SCISSOR_TEST);
    glScissor(area.min.x, area.min.y, size.x, size.y);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void MeshLayer::End(const PixelArea& area) {
    glDisable(GL_SCISSOR_TEST);
    if (m_Samples > 0)
        Copy(m_Multisampled.framebuffer.Name(), *m_Picture, area);
}

void MeshLayer::CopyTo(RenderTexture& frame, const PixelArea& area) const {
    Copy(m_Picture->Gpu().Framebuffer(), frame, area);
}

} // namespace Engine
