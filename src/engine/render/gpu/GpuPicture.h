#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/gpu/GpuHandle.h"

#include <array>
#include <future>

namespace Engine {

class Texture;

/// A texture of the graphics context and the way it is sampled.
struct TextureView {
    unsigned name = 0;
    /// Of the picture, since a name may be given out again.
    uint64_t revision = 0;
    bool nearest = false;
    bool repeats = false;
    bool mipmaps = false;
    /// For a shadow map.
    bool compares = false;

    void Bind(int unit) const;
    bool operator==(const TextureView&) const = default;
};

/// For drawing in a plane, where a texel of the full picture covers `pixelsPerTexel` pixels.
TextureView FlatView(const Texture& texture, float pixelsPerTexel);
/// For a mesh, which may be seen from any distance.
TextureView SurfaceView(const Texture& texture);
TextureView WhiteView();

/// On a unit that no draw uses.
void BindForUpload(unsigned texture);
/// Binds a new texture with undefined contents for upload.
GpuHandle NewTexture(unsigned format, int width, int height);

/// What the graphics context holds of a `Texture`: copies of the picture at full, half, quarter and smaller sizes,
/// each made when a draw first needs it. Rows run upwards and alpha is multiplied in.
class GpuPicture {
public:
    GpuPicture(std::filesystem::path file, int width, int height);
    explicit GpuPicture(Bitmap bitmap);
    /// To draw into.
    GpuPicture(int width, int height);
    ~GpuPicture();

    /// Lets the pictures from files that were not drawn for the longest go, while they take too much memory.
    static void EndFrame();

    /// Starts decoding on another thread, so that the pictures of a new screen are decoded side by side.
    void Prefetch();
    unsigned Flat(float pixelsPerTexel);
    unsigned Mipmapped();
    unsigned Framebuffer();
    Bitmap Read();

    /// Differs between any two contents that pictures have had.
    uint64_t Revision() const { return m_Revision; }
    void MarkChanged() { m_Revision = ++s_Revisions; }

    /// Both are known after `Flat`.
    bool IsOpaque() const { return m_Ink.isOpaque; }
    /// For a target, of which only whoever draws into it can know.
    void SetOpaque(bool isOpaque) { m_Ink.isOpaque = isOpaque; }
    /// The part of an area of texture coordinates outside which all is clear; without size if all of it is.
    Rect InkWithin(const Rect& area) const;

private:
    static constexpr int kLevels = 5;

    /// Which squares of the picture hold anything visible.
    struct Ink {
        bool isOpaque = false;
        int columns = 0;
        std::vector<uint8_t> squares;

        /// `top` is the place of the band's first row, counted from the bottom of the picture.
        void Add(const Bitmap& band, int top);
    };
    struct Decoded {
        Bitmap pixels;
        Ink ink;
        int level;
    };

    bool IsTarget() const { return m_File.empty() && !m_Bitmap; }
    Decoded Decode(int level) const;
    int ScreenLevel() const;
    glm::ivec2 SizeAt(int level) const;
    void Upload(Decoded decoded);
    void Reduce(int from);
    size_t Bytes() const;

    static inline uint64_t s_Revisions = 0;

    uint64_t m_Revision = ++s_Revisions;
    std::filesystem::path m_File;
    std::optional<Bitmap> m_Bitmap;
    glm::ivec2 m_Size;

    std::array<GpuHandle, kLevels> m_Levels;
    GpuHandle m_Framebuffer;
    bool m_HasMipmaps = false;
    Ink m_Ink;
    int64_t m_LastDrawn = 0;
    std::future<Decoded> m_Decoding;
};

} // namespace Engine
