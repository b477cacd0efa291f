/*
 * Creates and deletes graphics objects, and counts contexts so that a handle can tell whether its
 * own still exists. The count is odd while a context lives: the first makes it 1, its end 2, the
 * next one 3, so a handle made under 1 reads as empty from 2 on.
 */
#include "engine/render/gpu/GpuHandle.h"

#include <GLES3/gl3.h>

#include <string_view>

namespace Engine {

GpuContext::GpuContext() {
    ++s_Generation;
    // Needs a current context. Mesa's llvmpipe draws on the processor.
    s_IsSoftware = std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER))).starts_with("llvmpipe");
}

GpuHandle::GpuHandle(Kind kind) : m_Kind(kind), m_Generation(GpuContext::Generation()) {
    switch (kind) {
    case Kind::Texture: glGenTextures(1, &m_Name); break;
    case Kind::Buffer: glGenBuffers(1, &m_Name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &m_Name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &m_Name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &m_Name); break;
    case Kind::Sampler: glGenSamplers(1, &m_Name); break;
    case Kind::Program: m_Name = glCreateProgram(); break;
    }
}

GpuHandle::~GpuHandle() {
    // In a new context the old name may belong to another object, which must not be deleted.
    if (!*this)
        return;
    switch (m_Kind) {
    case Kind::Texture: glDeleteTextures(1, &m_Name); break;
    case Kind::Buffer: glDeleteBuffers(1, &m_Name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &m_Name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &m_Name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_Name); break;
    case Kind::Sampler: glDeleteSamplers(1, &m_Name); break;
    case Kind::Program: glDeleteProgram(m_Name); break;
    }
}

} // namespace Engine
