/*
 * Holds a picture as rows of four-channel, 8-bit pixels and decodes, writes and transforms it.
 * Read loads a file and hands it to Decode; both answer a failure with an empty optional, while
 * WritePng throws. Premultiply, Unpremultiply and FlipRows work in place, and Halved returns a new
 * picture.
 */
#include "engine/render/Bitmap.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <memory>

namespace Engine {
namespace {

// Looks only at the leading bytes, which keeps out the other formats that stb_image would accept.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG") || text.starts_with("\xFF\xD8\xFF");
}

// Rounds to the nearest and caps at 255; the denominator must not be 0. 100 at alpha 128 gives
// 12927 / 255 = 50, and back again 12814 / 128 = 100.
uint8_t Scaled(unsigned value, unsigned numerator, unsigned denominator) {
    return static_cast<uint8_t>(std::min((value * numerator + denominator / 2) / denominator, 255u));
}

/// A pixel with 16 bits for each channel, so that all four are added at once.
using WidePixel = uint64_t;
constexpr WidePixel kOneInEachChannel = 0x0001'0001'0001'0001;

// Spreads the bytes out in the order 0, 2, 1, 3: 0x44332211 becomes 0x0044'0022'0033'0011.
// Narrowed undoes just this order.
WidePixel Widened(Pixel pixel) {
    const WidePixel bits = std::bit_cast<uint32_t>(pixel);
    return (bits | bits << 24) & 0xFF * kOneInEachChannel;
}

Pixel Narrowed(WidePixel wide) {
    wide &= 0xFF * kOneInEachChannel;
    return std::bit_cast<Pixel>(static_cast<uint32_t>(wide | wide >> 24));
}

} // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width * height), fill) {}

std::optional<Bitmap> Bitmap::Decode(std::span<const uint8_t> bytes) {
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    // The size is read from the header first, so a picture that is too large is turned down before
    // its pixels are decoded.
    if (!IsPngOrJpeg(bytes) || !stbi_info_from_memory(bytes.data(), length, &width, &height, nullptr) ||
        std::max(width, height) > kMaxSide)
        return std::nullopt;
    // The 4 asks for RGBA whatever the file holds; a JPEG gets an alpha of 255.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), length, &width, &height, nullptr, 4), stbi_image_free);
    if (!decoded)
        return std::nullopt;
    Bitmap bitmap(width, height);
    std::memcpy(&bitmap.m_Pixels.front().r, decoded.get(), bitmap.Pixels().size_bytes());
    return bitmap;
}

std::optional<Bitmap> Bitmap::Read(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    std::vector<uint8_t> bytes(size);
    // If the file cannot be opened the bytes stay zero, and Decode rejects them by their
    // signature.
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
    return Decode(bytes);
}

void Bitmap::WritePng(const std::filesystem::path& file) const {
    std::error_code ignored;
    // An error here can be ignored: the stream then fails to open, and the check below throws.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream stream(file, std::ios::binary);
    const auto write = [](void* to, void* data, int size) {
        static_cast<std::ofstream*>(to)->write(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(write, &stream, m_Width, m_Height, 4, m_Pixels.data(), 0) || !stream.flush())
        throw std::runtime_error(fmt::format("{}: cannot be written", file.string()));
}

void Bitmap::Premultiply() {
    for (Pixel& p : m_Pixels) {
        if (p.a == 0)
            p = {};
        else if (p.a != 255)
            p = {Scaled(p.r, p.a, 255), Scaled(p.g, p.a, 255), Scaled(p.b, p.a, 255), p.a};
    }
}

// Clear pixels are skipped, as dividing by their alpha is impossible. Rounding in Premultiply
// means that faint colours come back only roughly.
void Bitmap::Unpremultiply() {
    for (Pixel& p : m_Pixels) {
        if (p.a != 255 && p.a != 0)
            p = {Scaled(p.r, 255, p.a), Scaled(p.g, 255, p.a), Scaled(p.b, 255, p.a), p.a};
    }
}

// With an odd height the middle row stays where it is.
void Bitmap::FlipRows() {
    for (int y = 0; y < m_Height / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + m_Width, &At(0, m_Height - 1 - y));
}

// Averages blocks of two by two. Odd sides round up, with the last column or row paired with
// itself: 5 pixels become 3. Alpha does not weigh the colours, so clear pixels tint the result
// unless the picture is premultiplied.
Bitmap Bitmap::Halved() const {
    Bitmap half((m_Width + 1) / 2, (m_Height + 1) / 2);
    for (int y = 0; y < half.m_Height; ++y) {
        const Pixel* upper = &At(0, 2 * y);
        const Pixel* lower = &At(0, std::min(2 * y + 1, m_Height - 1));
        Pixel* row = &half.At(0, y);
        for (int left = 0, last = m_Width - 1; left <= last; left += 2) {
            const int right = std::min(left + 1, last);
            const WidePixel sum =
                Widened(upper[left]) + Widened(upper[right]) + Widened(lower[left]) + Widened(lower[right]);
            *row++ = Narrowed((sum + 2 * kOneInEachChannel) >> 2);
        }
    }
    return half;
}

} // namespace Engine
