#pragma once

#include <utility>

namespace Engine {

/// Whether there is a graphics context, and which one it is.
class GpuContext {
public:
    /// False in a headless run, where nothing may be drawn or uploaded.
    static bool Exists() { return s_Generation % 2 == 1; }
    static unsigned Generation() { return s_Generation; }
    /// Whether the processor does the drawing.
    static bool IsSoftware() { return s_IsSoftware; }

    /// Tells that a context is current for as long as this object lives.
    GpuContext();
    ~GpuContext() { ++s_Generation; }
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

private:
    static inline unsigned s_Generation = 0;
    static inline bool s_IsSoftware = false;
};

/// Owns one object of the graphics context. It reads as empty once that context is gone, so assets may
/// outlive the window.
class GpuHandle {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Sampler, Program };

    GpuHandle() = default;
    explicit GpuHandle(Kind kind);
    ~GpuHandle();
    GpuHandle(GpuHandle&& other) noexcept { Swap(other); }
    GpuHandle& operator=(GpuHandle other) noexcept {
        Swap(other);
        return *this;
    }

    explicit operator bool() const { return m_Name != 0 && m_Generation == GpuContext::Generation(); }
    unsigned Name() const { return m_Name; }

private:
    void Swap(GpuHandle& other) noexcept {
        std::swap(m_Kind, other.m_Kind);
        std::swap(m_Name, other.m_Name);
        std::swap(m_Generation, other.m_Generation);
    }

    Kind m_Kind = Kind::Texture;
    unsigned m_Name = 0;
    unsigned m_Generation = 0;
};

} // namespace Engine
