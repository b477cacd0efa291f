#pragma once

#include "engine/Engine.h"

namespace Engine {
class Window;
}

namespace KVB::Dravik::Bench {

/// Steps, draws and times the frames of the harness for as long as it lives. Where a match goes on for long without
/// a new screen, it leaves most of the frames out.
class FrameLog {
public:
    enum class Stage { Logo, FrontEnd, Match, Covered };

    struct Frame {
        double milliseconds = 0;
        /// Of all threads together.
        double processorMilliseconds = 0;
        int draws = 0;
        Stage stage = Stage::Logo;
        bool hasCameraMoved = false;
    };

    explicit FrameLog(Engine::Window& window);
    FrameLog(const FrameLog&) = delete;
    ~FrameLog();

    /// The frames as they were played, each of which drew only what had changed.
    std::span<const Frame> Frames() const { return m_Frames; }
    /// Lets the screen on show run on for a moment, and puts all of it together in every frame, as if all of it moved.
    std::vector<Frame> MeasureScreen();

private:
    void Step();
    Frame Draw(float seconds);

    Engine::Window& m_Window;
    std::vector<Frame> m_Frames;
    int m_FramesWithoutNews = 0;
    Engine::Mat4 m_View{1};
};

} // namespace KVB::Dravik::Bench
