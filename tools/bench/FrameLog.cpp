/*
 * Stands in for the stepping of the harness, so that whatever plays the game also yields timed
 * frames. Frames played that way pass through Step into the log, while those of MeasureScreen go
 * only to its caller. Both come from Draw, which remembers the last camera view.
 */
#include "bench/FrameLog.h"

#include "bench/Figures.h"
#include "engine/platform/Window.h"
#include "engine/scene/Camera.h"
#include "harness/Touch.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Bench {
namespace {

constexpr int kFramesPerScreen = 30;
/// Short enough for a tour to find the screen as it left it.
constexpr float kSecondsPerScreen = 0.1f;
constexpr int kPatienceFrames = 600;
constexpr int kOneFrameIn = 10;

// The match is asked for first and so wins over the front end. Whatever none of the tests
// recognises counts as Covered.
FrameLog::Stage CurrentStage() {
    using enum FrameLog::Stage;
    if (MainController::IsShowing(MainController::kGameScene))
        return Match;
    if (MainController::IsShowing(MainController::kFrontEndScene))
        return FrontEnd;
    return Scenes::IsLoaded("QuillburnLogoScene") ? Logo : Covered;
}

} // namespace

FrameLog::FrameLog(Window& window) : m_Window(window) {
    Harness::SetStepper([this] { Step(); });
}

FrameLog::~FrameLog() {
    Harness::SetStepper({});
}

std::vector<FrameLog::Frame> FrameLog::MeasureScreen() {
    m_FramesWithoutNews = 0;
    std::vector<Frame> frames;
    while (frames.size() < kFramesPerScreen) {
        m_Window.Invalidate();
        frames.push_back(Draw(kSecondsPerScreen / kFramesPerScreen));
    }
    return frames;
}

void FrameLog::Step() {
    // Only match frames raise the counter, and MeasureScreen resets it. Past 600, only frames
    // whose number divides by ten are drawn and logged.
    if (CurrentStage() == Stage::Match && ++m_FramesWithoutNews > kPatienceFrames && Time::Frame() % kOneFrameIn != 0)
        return Runtime::Step();
    m_Frames.push_back(Draw(Runtime::kFixedStep));
}

FrameLog::Frame FrameLog::Draw(float seconds) {
    if (Runtime::IsQuitRequested())
        throw std::runtime_error("Interrupted.");
    Frame frame;
    // The wall clock runs inside the processor clock, so a single step fills both figures.
    frame.processorMilliseconds =
        ProcessorMilliseconds([&] { frame.milliseconds = Milliseconds([&] { Runtime::Step(seconds, &m_Window); }); });
    frame.draws = m_Window.DrawCalls();
    frame.stage = CurrentStage();
    if (frame.stage == Stage::Match) {
        const Mat4 view = Camera::All().front()->ViewMatrix();
        // Compares with the last match frame drawn, and keeps the new view for the next.
        frame.hasCameraMoved = std::exchange(m_View, view) != view;
    }
    return frame;
}

} // namespace KVB::Dravik::Bench
