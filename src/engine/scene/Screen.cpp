/*
 * Keeps the size of the game's picture in two numbers that FitWindow alone changes; all other
 * measures are derived from them on each call.
 */
#include "engine/scene/Screen.h"

namespace Engine::Screen {
namespace {

int s_Width = 540;
int s_Height = 960;

} // namespace

int Width() {
    return s_Width;
}

int Height() {
    return s_Height;
}

Vec2 Size() {
    return {s_Width, s_Height};
}

float Aspect() {
    return Size().x / Size().y;
}

Vec2 CanvasSize() {
    return Size() / PixelsPerCanvasUnit();
}

float PixelsPerCanvasUnit() {
    // The smaller ratio lets the whole reference size fit: 540 by 960 gives 0.5 on both axes.
    return std::min(Size().x / kReferenceSize.x, Size().y / kReferenceSize.y);
}

void FitWindow(int width, int height) {
    const Vec2 before = Size();
    // A window of 1920 by 1080 allows a width of 1080 * 0.75 = 810 and a height of up to 4480, so
    // the result is 810 by 1080. The floor of 1 keeps Aspect from dividing by zero.
    s_Width = std::max(std::min(width, static_cast<int>(std::lround(height * kWidestAspect))), 1);
    s_Height = std::max(std::min(height, static_cast<int>(std::lround(width / kNarrowestAspect))), 1);
    if (Size() != before)
        OnResized()();
}

Signal<>& OnResized() {
    static Signal<> signal;
    return signal;
}

} // namespace Engine::Screen
