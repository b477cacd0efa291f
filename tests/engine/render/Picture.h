#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "support/Stage.h"

namespace Engine {

inline constexpr Pixel kRedPixel{255, 0, 0, 255};
inline constexpr Pixel kGreenPixel{0, 255, 0, 255};
inline constexpr Pixel kBluePixel{0, 0, 255, 255};
inline constexpr Pixel kWhitePixel{255, 255, 255, 255};
inline constexpr Pixel kBlackPixel{0, 0, 0, 255};

inline void PrintTo(Pixel pixel, std::ostream* stream) {
    *stream << fmt::format("#{:02X}{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b, pixel.a);
}

inline int Difference(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

inline testing::Matcher<Pixel> Looks(Pixel expected) {
    return testing::ResultOf(
        "distance from " + testing::PrintToString(expected), [=](Pixel actual) { return Difference(actual, expected); },
        testing::Le(4));
}

/// Red at the upper left, green at the upper right, blue at the lower left and white at the lower right.
inline Bitmap Quarters(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.At(x, y) =
                std::array{kRedPixel, kGreenPixel, kBluePixel, kWhitePixel}[x * 2 / width + y * 2 / height * 2];
    }
    return bitmap;
}

/// Draws offscreen, at four canvas units to a pixel.
class PictureTest : public testing::Test {
protected:
    void Look() {
        Stage::Step();
        m_Picture = m_Window.Capture();
    }

    /// In canvas units from the centre of the last picture, with y upwards.
    Pixel At(int x, int y) const { return m_Picture.At((540 + x) / 4, (960 - y) / 4); }

    int Count(const testing::Matcher<Pixel>& kind) const {
        return static_cast<int>(std::ranges::count_if(m_Picture.Pixels(), testing::Matches(kind)));
    }

    void TearDown() override { EXPECT_THAT(m_Errors.lines, testing::IsEmpty()); }

    Stage::LogRecorder m_Errors{LogType::Error};
    Window m_Window{{.width = 270, .height = 480, .visibility = Window::Visibility::Offscreen}};
    Bitmap m_Picture;
};

} // namespace Engine
