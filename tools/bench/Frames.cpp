/*
 * Collects the figures of one game into a single JSON report. A tour of the screens, the saves and
 * the peak memory are measured in this process while the Application lives. The cost of dispatch
 * follows once it is gone, and start-up and minimised load come from child processes. Most timings
 * are reduced to medians, so that a single slow sample does not decide them.
 */
#include "bench/Commands.h"

#include "app/Application.h"
#include "bench/Figures.h"
#include "bench/FrameLog.h"
#include "engine/Runtime.h"
#include "engine/render/Graphics.h"
#include "harness/ChildProcess.h"
#include "harness/Match.h"
#include "harness/TemporaryFolder.h"
#include "harness/Tour.h"
#include "harness/VirtualDisplay.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/SceneFlow.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <ranges>
#include <sys/resource.h>
#include <thread>

namespace KVB::Dravik::Bench {
namespace {

using Json = nlohmann::ordered_json;
using Frame = FrameLog::Frame;
using Stage = FrameLog::Stage;

// The least that a covered frame counts for in MatchLoadMilliseconds, however quickly it was
// drawn.
constexpr double kFrameMilliseconds = 1000.0 * Runtime::kFixedStep;

struct Request {
    std::string size = "540x960";
    std::uint64_t seed = 1;
};

// With an empty override, what is left to measure is the engine's own work of reaching the
// component.
class Idler final : public Component {
public:
    void OnFrame() override {}
};

REGISTER_TYPE(Idler);

/// The median time that a program takes to start, show its first frame and end.
double StartUpMilliseconds(const std::vector<std::string>& command) {
    constexpr int kStarts = 11;
    std::vector<double> times;
    for (int start = 0; start < kStarts; ++start) {
        times.push_back(Milliseconds([&] {
            // The offscreen driver of SDL needs no display. A failed run throws, as a quick crash
            // would otherwise pass for a quick start.
            const auto [exitCode, output] = Harness::ChildProcess(command, {"SDL_VIDEODRIVER=offscreen"}).Wait();
            if (exitCode != 0)
                throw std::runtime_error(fmt::format("{} failed: {}", command.front(), output));
        }));
    }
    // Of 11 sorted times this picks index 10 * 50 / 100 = 5, the middle one.
    return Percentile(times, 50);
}

/// The share of one core that the game takes once its window is out of sight, with music playing until then.
double MinimisedPercent(const std::filesystem::path& data) {
    using namespace std::chrono_literals;
    constexpr std::chrono::duration<double> kWatch = 3s;
    const Harness::VirtualDisplay display;
    std::vector<std::string> environment = display.Environment();
    environment.push_back("ALSOFT_DRIVERS=null");
    // Declared after the display, so the game is gone before the display is torn down. The null
    // driver of OpenAL Soft plays without a sound card.
    const Harness::ChildProcess game({Harness::Program("dravik"), "--data-dir", data}, environment);
    std::this_thread::sleep_for(6s);
    display.Operate({"search", "--name", "Dravik", "windowunmap"});
    // Keeps the work of hiding the window itself out of the figure.
    std::this_thread::sleep_for(1s);

    const auto before = game.ProcessorTime();
    std::this_thread::sleep_for(kWatch);
    // Processor time over wall time: 0.06 s spent during the 3 s watched gives 2. Several busy
    // threads together could exceed 100.
    return Rounded(100 * ((game.ProcessorTime() - before) / kWatch));
}

/// What the engine spends in a frame on a component that does nothing, each on an object of its own.
double DispatchNanoseconds() {
    // A frame's time is spread over all the components, so a frame of 2 ms comes to 2 * 1e6 /
    // 10,000 = 200 ns for each.
    constexpr int kComponents = 10'000, kFrames = 300;
    for (int i = 0; i < kComponents; ++i)
        Object::Create("Idler")->Add<Idler>();
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame)
        times.push_back(Milliseconds([] { Runtime::Step(); }) * 1e6 / kComponents);
    Runtime::Shutdown();
    return Percentile(times, 50);
}

/// The processor time of all threads for one save, over a whole match at a full table.
double SaveMilliseconds() {
    constexpr auto kTimeToWrite = std::chrono::milliseconds(20);
    Harness::StartMatch({.seats = std::vector<Harness::Seat>(6, AI::AIType::Hard)});
    std::vector<double> times;
    Harness::PlayOut([&] {
        // Lets writing left over from earlier finish first, so that it is not charged to this
        // save.
        std::this_thread::sleep_for(kTimeToWrite);
        times.push_back(ProcessorMilliseconds([&] {
            MainController::SaveManager()->SaveGame();
            // The pause is inside the measurement so that work the save leaves to other threads is
            // counted too. Sleeping adds next to nothing, because the clock counts processor time
            // and not wall time.
            std::this_thread::sleep_for(kTimeToWrite);
        }));
    });
    return Percentile(times, 50);
}

// Takes a forwarding reference because a filter view cannot be iterated when const. There must be
// at least one frame, or Percentile throws. Draws are given as the highest count and not as a
// median.
Json Summary(auto&& frames) {
    std::vector<double> times, processorTimes;
    int draws = 0;
    for (const Frame& frame : frames) {
        times.push_back(frame.milliseconds);
        processorTimes.push_back(frame.processorMilliseconds);
        draws = std::max(draws, frame.draws);
    }
    return {{"ms_p50", Percentile(times, 50)},
            {"ms_p99", Percentile(times, 99)},
            {"draws", draws},
            {"cpu_ms_p50", Percentile(processorTimes, 50)}};
}

/// The longest that the way into a match takes at 60 frames a second, without the two fades.
double MatchLoadMilliseconds(std::span<const Frame> frames) {
    // Adds up each unbroken run of covered frames and keeps the longest that leads straight into a
    // match. A run that ends in any other stage is dropped. At 60 frames a second, covered frames
    // of 5 ms and 40 ms count as 16.7 + 40 = 56.7 ms, since a quick frame still lasts until the
    // next is due.
    double longest = 0, covered = 0;
    for (const Frame& frame : frames) {
        if (frame.stage == Stage::Match)
            longest = std::max(longest, covered);
        covered = frame.stage == Stage::Covered ? covered + std::max(frame.milliseconds, kFrameMilliseconds) : 0;
    }
    return Rounded(longest - 2 * 1000.0 * SceneFlow::kFadeSeconds);
}

// Three sets of frames are kept apart here: those played on the way to a screen, those drawn in
// full on it, and the played ones in which the camera moved. The longest frame is sought in the
// first two, the slowest screen by the medians of the last two.
Json MeasureTour(Window& window) {
    FrameLog log(window);
    Json screens, slowest{{"ms_p50", 0}}, longest{{"ms", 0}};
    const auto noteLongest = [&](std::span<const Frame> frames, const std::string& screen) {
        for (const Frame& frame : frames)
            if (frame.stage != Stage::Covered && frame.milliseconds > longest["ms"])
                longest = {{"ms", Rounded(frame.milliseconds)}, {"near", screen}};
    };
    // The very first frame is part of the start.
    std::size_t seen = 1;
    Harness::TakeTour([&](const std::string& name) {
        // Takes the frames played since the previous screen and moves the mark to the end of the
        // log. With the mark at 1 and 120 frames logged, it looks at 1 to 119 and leaves the mark
        // at 120.
        noteLongest(log.Frames().subspan(std::exchange(seen, log.Frames().size())), name);
        const std::vector<Frame> frames = log.MeasureScreen();
        noteLongest(frames, name);
        screens[name] = Summary(frames);
    });
    // Frames played after the last screen belong to no later call, so they are picked up here.
    noteLongest(log.Frames().subspan(seen), "the end");
    // A board at rest is only patched; this is what it costs when all of it must be drawn.
    screens["board-camera-moving"] = Summary(log.Frames() | std::views::filter(&Frame::hasCameraMoved));
    for (const auto& [name, figures] : screens.items())
        if (figures["ms_p50"] > slowest["ms_p50"])
            slowest = {{"ms_p50", figures["ms_p50"]}, {"name", name}};
    return {{"screens", screens},
            {"slowest_screen", slowest},
            {"as_played", Summary(log.Frames())},
            {"frames", log.Frames().size()},
            {"quality", Graphics::Quality().name},
            {"longest_frame", longest},
            {"match_load_ms", MatchLoadMilliseconds(log.Frames())}};
}

double PeakMegabytes() {
    // Linux gives the peak in kilobytes, for this process alone and over its whole life so far.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Rounded(static_cast<double>(usage.ru_maxrss) / 1024);
}

// The folder outlives the game and every child process, and the later runs of the game start on
// the data that this one left in it.
void MeasureFrames(const Request& request) {
    const auto size = ParseSize(request.size);
    if (!size)
        throw std::invalid_argument(fmt::format("\"{}\" is not a size such as 540x960.", request.size));
    const auto [width, height] = *size;
    const Harness::TemporaryFolder data;

    Json report;
    {
        // The inner scope ends the game before DispatchNanoseconds fills the engine with objects
        // of its own and shuts it down. Peak memory is read before that, so those 10,000 objects
        // do not count.
        const Application game({.dataFolder = data.Path(),
                                .width = width,
                                .height = height,
                                .seed = request.seed,
                                .isHeadless = true,
                                .screenshot = data.Path() / "unused.png"});
        report = MeasureTour(*game.GetWindow());
        report["save_cpu_ms"] = SaveMilliseconds();
        report["peak_rss_mb"] = PeakMegabytes();
    }
    report["dispatch_ns"] = DispatchNanoseconds();
    report["first_frame_ms"] = StartUpMilliseconds(
        {Harness::Program("dravik"), "--frames", "1", "--size", request.size, "--data-dir", data.Path()});
    // Opened at the same size as the game's window, so the two start-up times can be compared.
    report["empty_window_ms"] =
        StartUpMilliseconds({Harness::Program("dravik-empty-window"), std::to_string(width), std::to_string(height)});
    report["minimised_cpu_percent"] = MinimisedPercent(data.Path());
    std::cout << report << '\n';
}

} // namespace

// The options write into the request when main parses, long after this function has returned. The
// callback's copy of the pointer keeps it alive until then.
void AddFramesCommand(CLI::App& bench) {
    const auto request = std::make_shared<Request>();
    CLI::App& command = *bench.add_subcommand(
        "frames", "Plays through every screen offscreen, and times its frames, the start and a save");
    command.add_option("--size", request->size, "Of the window, as WxH")->capture_default_str();
    command.add_option("--seed", request->seed, "Decides the deals and the dice")->capture_default_str();
    command.callback([request] { MeasureFrames(*request); });
}

} // namespace KVB::Dravik::Bench
