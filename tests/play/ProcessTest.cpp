/*
 * Starts the real program as a child process and judges it from outside, by the files in its data
 * folder, its processor time and its exit code. One test kills it at random moments and plays on
 * from its folder within the test's own process; another replays clicks, recorded in a windowless
 * rehearsal, on a virtual display; the last hides and resizes its window. Because the other
 * process writes the files, the tests ask for them repeatedly instead of expecting them at a fixed
 * time.
 */
#include "app/Application.h"
#include "backend/Database.h"
#include "engine/core/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "harness/ChildProcess.h"
#include "harness/Match.h"
#include "harness/Menus.h"
#include "harness/VirtualDisplay.h"
#include "kit/ui/MessageBox.h"
#include "play/LongRun.h"
#include "play/SoundMatch.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "support/Stage.h"

#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;
using Harness::ChildProcess;

/// The real program in a data folder of its own.
class Process : public testing::Test {
protected:
    Process() { std::filesystem::create_directory(folder); }

    // A file that does not exist yet reads as empty text, which HasSavedMatch takes as no match
    // without parsing it.
    std::string StoredText() const { return ReadWholeFile(folder / "preferences.json").value_or(""); }
    bool HasSavedMatch() const {
        const std::string text = StoredText();
        return !text.empty() && ValueOr(DataNode::Parse(text, "preferences.json")["ints"], "GameInProgress", 0) != 0;
    }

    /// Asks again and again; the limit is only there to end a test that has failed.
    static bool Eventually(const std::function<bool()>& condition) {
        // The condition is asked before the first sleep, so one that already holds costs no time.
        for (const auto end = std::chrono::steady_clock::now() + 5min; !condition(); std::this_thread::sleep_for(1ms))
            if (std::chrono::steady_clock::now() > end)
                return false;
        return true;
    }

    const std::filesystem::path folder = Paths::Data() / "other";
};

/// DRAVIK_KILLS makes it longer.
TEST_F(Process, KilledAtAnyMomentLeavesASoundMatchOrNoneAndLosesNothingElse) {
    // Written once, before the first program starts. All rounds share the folder, so the volume
    // must outlast every kill, and each program starts from what the round before left.
    PreferenceStore settings(folder);
    settings.SetFloat("MusicVolume", 0.25f);
    settings.Save();

    int continued = 0;
    for (int kill = 0; kill < SettingOr("DRAVIK_KILLS", 6); ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        const std::string before = StoredText();
        ChildProcess victim(
            {Harness::Program("dravik"), "PureAI", "--headless", "--data-dir", folder, "--seed", std::to_string(kill)});
        // A match saved by an earlier round would satisfy HasSavedMatch at once; the changed text
        // shows that this program has written something.
        ASSERT_TRUE(Eventually([&] { return StoredText() != before && HasSavedMatch(); }));
        std::this_thread::sleep_for(std::chrono::microseconds(Random().Range(0, 600'000)));
        victim.Kill();

        EXPECT_EQ(ReadWholeFile(folder / "exceptions.log"), "");
        EXPECT_EQ(Backend::Database(folder / "backend.db").One<int>("SELECT sum(hint_cards) FROM accounts"), 5);
        Harness::Boot();
        const Stage::LogRecorder errors(LogType::Error);
        Prefs() = PreferenceStore(folder);
        EXPECT_EQ(Prefs().GetFloat("MusicVolume"), 0.25f);
        if (MainController::SaveManager()->DoesSaveExist()) {
            ++continued;
            Harness::ContinueMatch();
            EXPECT_TRUE(Harness::PlayOut(ExpectSoundMatch).isFinished);
            Harness::LeaveMatch();
        }
        EXPECT_THAT(errors.lines, testing::IsEmpty());
        Prefs() = PreferenceStore();
    }
    // A kill may leave no match, but if none did, continuing was never tried.
    EXPECT_GT(continued, 0);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

TEST_F(Process, ARealWindowGetsIntoAMatchByClicks) {
    // A rehearsal without a window finds out where to click, and when.
    std::vector<std::pair<double, Vec2>> clicks;
    const Application rehearsal({.seed = 1, .isHeadless = true});
    Runtime::OnServiceTurn().Add({&rehearsal, [&] {
                                      if (Input::WasPressed())
                                          clicks.emplace_back(Time::RealNow(), Input::Position());
                                  }});
    Harness::TapIntoMatch();

    const Harness::VirtualDisplay display;
    const auto click = [&](Vec2 spot) {
        // Input counts y from the bottom and the display from the top: at a height of 960, a spot
        // at 200 is clicked at 760.
        const std::string x = fmt::format("{:.0f}", spot.x), y = fmt::format("{:.0f}", Screen::Size().y - spot.y);
        display.Operate({"mousemove", x, y, "click", "1"});
    };

    // A busy machine may miss its cues, and then gets another go at half the pace.
    for (double pace = 2; pace <= 8 && !HasSavedMatch(); pace *= 2) {
        std::filesystem::remove_all(folder);
        const ChildProcess game({Harness::Program("dravik"), "--size", "540x960", "--data-dir", folder, "--seed", "1"},
                                display.Environment());
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [time, spot] : clicks) {
            std::this_thread::sleep_until(start + time * pace * 1s);
            click(spot);
        }
        // Past the intro and the first lessons to the first turn, which is saved.
        for (int tap = 0; tap < 50 * pace && !HasSavedMatch(); ++tap, std::this_thread::sleep_for(300ms))
            click(Screen::Size() / 2.0f);
    }
    EXPECT_TRUE(HasSavedMatch());
    EXPECT_EQ(ReadWholeFile(folder / "exceptions.log"), "");
}

TEST_F(Process, WithoutASoundDeviceSleepsWhileMinimisedAndComesBackAtANewSize) {
    const Harness::VirtualDisplay display;
    std::vector<std::string> environment = display.Environment();
    environment.emplace_back("ALSOFT_DRIVERS=none");
    const std::filesystem::path picture = folder / "last.png";
    // The picture belongs to the end of the 300 frames, so its absence later tells that they have
    // not run through.
    ChildProcess game({Harness::Program("dravik"), "--data-dir", folder, "--frames", "300", "--screenshot", picture},
                      environment);

    display.Operate({"search", "--sync", "--onlyvisible", "--name", "Dravik", "windowunmap"});
    // Less than 5 ms of processor time in half a second, or one percent, counts as asleep. Asking
    // repeatedly gives the program time to settle.
    ASSERT_TRUE(Eventually([&] {
        const auto before = game.ProcessorTime();
        std::this_thread::sleep_for(500ms);
        return game.ProcessorTime() - before < 5ms;
    }));
    ASSERT_FALSE(std::filesystem::exists(picture)) << "its frames went on";

    // The hidden window is searched for without --onlyvisible, which would pass it over. It gets
    // its new size before it is shown, and the picture's width of 200 proves that the frames
    // followed.
    display.Operate({"search", "--name", "Dravik", "windowsize", "%1", "200", "400", "windowmap", "%1"});
    EXPECT_EQ(game.Wait().exitCode, 0);
    EXPECT_EQ(Bitmap::Read(picture).value().Width(), 200);
    EXPECT_EQ(ReadWholeFile(folder / "exceptions.log"), "");
}

} // namespace
} // namespace KVB::Dravik
