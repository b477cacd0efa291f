#pragma once

#include "engine/render/Texture.h"
#include "engine/render/gpu/GpuHandle.h"
#include "engine/render/passes/Damage.h"

namespace Engine {

/// The picture of one camera's meshes. It is kept from frame to frame, so that only what changes is drawn again:
/// for most of a match that is a pawn or a few tiles.
class MeshLayer {
public:
    /// Makes room for multisampling a picture of this size ahead of the need, since that takes several frames' time.
    static void ReserveSamples(glm::ivec2 size);

    /// Takes the marks of this frame and gives the area in which they differ from those of the last. Another `setting`
    /// changes the whole picture, and so does another size or way of sampling.
    PixelArea Compare(std::vector<Mark> marks, Fingerprint setting, glm::ivec2 size, bool multisampled);

    /// Clears an area and lets the following draws reach only that.
    void Begin(const PixelArea& area, Color background);
    void End(const PixelArea& area);

    void CopyTo(RenderTexture& frame, const PixelArea& area) const;
    const RenderTexture& Picture() const { return *m_Picture; }
    /// What the meshes may cover.
    PixelArea Reach() const;

private:
    std::vector<Mark> m_Marks;
    Fingerprint m_Setting;
    bool m_IsMultisampled = false;
    std::shared_ptr<RenderTexture> m_Picture;
    GpuHandle m_Framebuffer;
    GpuHandle m_DepthAndStencil;
};

} // namespace Engine
