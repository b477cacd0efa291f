#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in memory: rows from the top, alpha not multiplied in.
class Bitmap {
public:
    /// The longest side that `Decode` accepts.
    static constexpr int kMaxSide = 4096;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// None unless the bytes are a PNG or JPEG picture. They may come from anywhere.
    static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes);
    static std::optional<Bitmap> Read(const std::filesystem::path& file);
    /// Makes the folder if need be; throws when the file cannot be written.
    void WritePng(const std::filesystem::path& file) const;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Pixel& At(int x, int y) { return m_Pixels[static_cast<size_t>(y * m_Width + x)]; }
    const Pixel& At(int x, int y) const { return m_Pixels[static_cast<size_t>(y * m_Width + x)]; }
    std::span<Pixel> Pixels() { return m_Pixels; }
    std::span<const Pixel> Pixels() const { return m_Pixels; }

    void Premultiply();
    void Unpremultiply();
    void FlipRows();
    /// Half the size, rounded up. Premultiply first, or clear pixels darken their neighbours.
    Bitmap Halved() const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<Pixel> m_Pixels;
};

} // namespace Engine
