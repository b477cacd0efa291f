#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Bitmap.h"

namespace Engine {

class GpuPicture;
class Material;

/// A picture to draw with. One from `baked/art/<path>.png` knows its size at once, and is decoded only when it is
/// first drawn and only as finely as the screen needs. Texture coordinates start at the lower left.
class Texture : public Asset {
public:
    enum class Filter { Bilinear, Nearest };

    static std::shared_ptr<Texture> LoadResource(const std::string& path);
    static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);
    /// From the bytes of a PNG or JPEG file; none for anything else.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);

    Texture();
    ~Texture() override;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Vec2 Size() const { return {m_Width, m_Height}; }

    /// Starts decoding on another thread, for a picture that is about to be needed.
    void Prefetch() const;
    /// The pixels at full size. Where nothing is drawn, nothing is decoded: the bitmap is empty then.
    Bitmap ReadPixels() const;

    GpuPicture& Gpu() const { return *m_Gpu; }

    Filter filter = Filter::Bilinear;
    /// Whether it repeats on meshes, and has smaller copies for the distance. Both are on for a baked picture.
    bool repeats = false;
    bool mipmaps = false;

protected:
    Texture(int width, int height, std::unique_ptr<GpuPicture> gpu);

private:
    int m_Width = 0;
    int m_Height = 0;
    std::unique_ptr<GpuPicture> m_Gpu;
};

/// A texture to draw into; it starts clear and is released with its last holder.
class RenderTexture final : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    RenderTexture(int width, int height);

    /// Fills this with `source`, which a material's shader sees as "_MainTex" and `pass` as PASS.
    void Blit(const Texture& source, const Material* material = nullptr, int pass = 0);
};

/// A part of a texture for an `Image`, at one pixel to a canvas unit.
class Sprite final : public Asset {
public:
    /// The whole texture of that path, with the "slice" of `baked/art/<path>.json` if there is one.
    static std::shared_ptr<Sprite> LoadResource(const std::string& path);
    /// `area` is in pixels; the whole texture by default.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::optional<Rect> area = {},
                                          Vec4 slice = Vec4(0));

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    const Rect& Area() const { return m_Area; }
    Vec2 Size() const { return m_Area.Size(); }
    /// The borders that do not stretch: left, top, right, bottom.
    Vec4 Slice() const { return m_Slice; }

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Area;
    Vec4 m_Slice{0};
};

} // namespace Engine
