/*
 * Runs the game as a child process on a virtual display and measures its resident memory while its
 * window is small, then large, then small again. The stages build on one another: the first figure
 * is the base for judging the second, and both set the limit for the third. The waits poll from
 * outside, through the saved preferences and the memory figure.
 */
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "harness/ChildProcess.h"
#include "harness/VirtualDisplay.h"

#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;
using namespace Engine;

/// Asks again and again; the limit is only there to end a test that has failed.
bool Eventually(const std::function<bool()>& condition) {
    // The condition is asked before the clock is read, so it runs at least once, and a success
    // that comes late still counts.
    for (const auto end = std::chrono::steady_clock::now() + 2min; !condition(); std::this_thread::sleep_for(50ms))
        if (std::chrono::steady_clock::now() > end)
            return false;
    return true;
}

TEST(Resize, AWindowThatShrinksAgainGivesBackWhatItsLargeFramesTook) {
    const Harness::VirtualDisplay display;
    std::vector<std::string> environment = display.Environment();
    environment.emplace_back("ALSOFT_DRIVERS=none");
    const std::filesystem::path folder = Paths::Data() / "window";
    Harness::ChildProcess game({Harness::Program("dravik"), "PureAI", "--size", "486x864", "--data-dir", folder},
                               environment);
    const auto resize = [&](std::string_view width, std::string_view height) {
        display.Operate(
            {"search", "--sync", "--name", "Dravik", "windowsize", "%1", std::string(width), std::string(height)});
    };
    // Once the match has been saved, its board is on show.
    ASSERT_TRUE(Eventually([&] {
        return ReadWholeFile(folder / "preferences.json").value_or("").find("\"GameInProgress\": 1") !=
               std::string::npos;
    }));
    // Loading may go on after the save; a base taken too early would be too low and the final
    // limit too strict.
    std::this_thread::sleep_for(2s);
    const std::int64_t small = game.Resident();

    resize("3000", "4000");
    std::int64_t large = 0;
    ASSERT_TRUE(Eventually([&] { return (large = game.Resident()) > small + 250'000; }))
        << "at " << small << " kB, the large window took no more than " << game.Resident() - small << " kB";
    // The poll ends at the first reading past the threshold, while memory may still be growing, so
    // the higher of two readings is kept.
    std::this_thread::sleep_for(2s);
    large = std::max(large, game.Resident());

    resize("486", "864");
    std::int64_t after = 0;
    // Three quarters of the growth must be given back: from 200,000 kB grown to 600,000 kB, the
    // process has to fall below 300,000 kB.
    EXPECT_TRUE(Eventually([&] { return (after = game.Resident()) < small + (large - small) / 4; }))
        << "from " << small << " kB to " << large << " kB, and " << after << " kB after";
}

} // namespace
} // namespace KVB::Dravik
