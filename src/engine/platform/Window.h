#pragma once

#include "engine/Runtime.h"
#include "engine/render/Bitmap.h"

namespace Engine {

/// The game's window, with its graphics context. Only one may exist, and it should be made before scenes load.
///
///     while (!Runtime::IsQuitRequested())
///         Runtime::Step(window.WaitForFrame(), &window);
///
/// Frames that are stepped without the window cost no drawing, and `Capture` shows the scenes whenever it is called.
class Window final : public Display {
public:
    enum class Visibility {
        Shown,
        /// Needs no display.
        Offscreen,
        /// Offscreen where there is no display.
        ShownIfPossible,
    };

    struct Options {
        std::string title;
        /// In the desktop's units; with none, as tall as suits the desktop, or 540 by 960 offscreen.
        int width = 0;
        int height = 0;
        Visibility visibility = Visibility::Shown;
        /// The immediate-mode pass and the developer console, which F1 opens.
        bool console = false;
        /// The path of a picture.
        std::string icon;
    };

    /// Throws a `std::runtime_error` of one line where there is no display or no OpenGL ES 3.
    explicit Window(const Options& options);
    ~Window() override;

    /// Sleeps until the next of 60 frames a second is due, and for as long as the window is minimised. Gives the
    /// seconds to step by.
    float WaitForFrame();
    void PumpEvents() override;
    /// Draws what has changed. Offscreen it returns only when the picture is complete, so that it can be timed.
    void Draw() override;
    /// Lets the next `Draw` put the whole picture together again.
    void Invalidate();

    /// The scenes as they stand, without bars.
    Bitmap Capture(int scale = 1);
    /// What an offscreen window shows after its last `Draw`, bars and all.
    Bitmap Shown() const;
    /// Of the last picture that was drawn or captured.
    int DrawCalls() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Engine
