#pragma once

#include "engine/render/Fingerprint.h"
#include "engine/render/Texture.h"
#include "engine/render/gpu/GpuHandle.h"

namespace Engine {

/// An upright area of pixels; empty until something is added.
struct PixelArea {
    glm::ivec2 min{std::numeric_limits<int>::max()};
    glm::ivec2 max{std::numeric_limits<int>::min()};

    bool IsEmpty() const { return min.x >= max.x || min.y >= max.y; }
    void Add(const PixelArea& other) { min = glm::min(min, other.min), max = glm::max(max, other.max); }
    bool Overlaps(const PixelArea& other) const {
        return !PixelArea{glm::max(min, other.min), glm::min(max, other.max)}.IsEmpty();
    }
};

/// The picture of one camera's meshes. It is kept from frame to frame, so that only what changes is drawn again:
/// for most of a match that is a pawn or a few tiles.
class MeshLayer {
public:
    /// One mesh as it was drawn.
    struct Mark {
        Fingerprint look;
        PixelArea area;
    };

    /// Takes the marks of this frame and gives the area in which they differ from those of the last. Another `setting`
    /// changes the whole picture, and so does another size or number of samples.
    PixelArea Compare(std::vector<Mark> marks, Fingerprint setting, glm::ivec2 size, int samples);

    /// Clears an area and lets the following draws reach only that.
    void Begin(const PixelArea& area, Color background);
    void End(const PixelArea& area);

    void CopyTo(RenderTexture& frame, const PixelArea& area) const;
    const RenderTexture& Picture() const { return *m_Picture; }
    /// What the meshes may cover.
    PixelArea Reach() const;

private:
    struct Buffers {
        GpuHandle framebuffer;
        GpuHandle colour;
        GpuHandle depthAndStencil;
    };

    void MakeBuffers(Buffers& buffers) const;

    std::vector<Mark> m_Marks;
    Fingerprint m_Setting;
    int m_Samples = 0;
    std::shared_ptr<RenderTexture> m_Picture;
    Buffers m_Plain;
    Buffers m_Multisampled;
};

} // namespace Engine
