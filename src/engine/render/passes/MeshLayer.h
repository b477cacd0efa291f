#pragma once

#include "engine/render/Texture.h"
#include "engine/render/gpu/GpuHandle.h"
#include "engine/render/passes/Damage.h"

namespace Engine {

/// The picture of one camera's meshes. It is kept from frame to frame, so that only what changes is drawn again:
/// for most of a match that is a pawn or a few tiles.
class MeshLayer {
public:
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
