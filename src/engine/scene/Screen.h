#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

/// The part of the window that shows the game, without bars. Positions on it are pixels from its lower left corner.
namespace Engine::Screen {

inline const Vec2 kReferenceSize{1080, 1920};
inline constexpr float kNarrowestAspect = 9.0f / 21.0f;
inline constexpr float kWidestAspect = 3.0f / 4.0f;

int Width();
int Height();
Vec2 Size();
float Aspect();
/// The size of a full canvas: the reference size, grown along one axis to the screen's aspect.
Vec2 CanvasSize();
float PixelsPerCanvasUnit();

/// Takes the largest area of a supported aspect that fits a window of this many pixels.
void FitWindow(int width, int height);
Signal<>& OnResized();

} // namespace Engine::Screen
