#pragma once

#include "engine/core/Signal.h"

namespace Engine {

/// Where frames come from and go to. Without one the same game runs headless.
class Display {
public:
    virtual ~Display() = default;

    /// Feeds `Input` and `Screen`.
    virtual void PumpEvents() = 0;
    virtual void Draw() = 0;
};

namespace Runtime {

inline constexpr float kFixedStep = 1.0f / 60.0f;

/// One frame: input, service replies and scene loads, first frames, frames, routines, animators, late frames, layout,
/// drawing, end-of-frame routines, destruction.
void Step(float seconds = kFixedStep, Display* display = nullptr);

/// Raised on the main thread in each frame's turn for service replies, for services that poll.
Signal<>& OnServiceTurn();
/// Raised with true when the window is minimised and with false when it is back.
Signal<bool>& OnSuspended();

void RequestQuit();
bool IsQuitRequested();
/// Destroys every object, with its hooks. Call it before the program ends.
void Shutdown();

} // namespace Runtime
} // namespace Engine
