#include "MatchScreen.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Text.h"
#include "harness/Match.h"
#include "shell/SaveManager.h"

#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;

/// A match whose store lives in a data folder, as the game's does, so that what a crash leaves is what reached the
/// disk.
class NotebookBadge : public MatchScreen {
protected:
    NotebookBadge() {
        std::filesystem::create_directories(folder);
        Prefs() = PreferenceStore(folder);
        Begin();
    }
    ~NotebookBadge() override { Prefs() = PreferenceStore(); }

    static std::string Badge() {
        const Object& badge = Stage::At("NotebookButton/Badge");
        return badge.IsActive() ? badge.FindInChildren<Text>()->GetText() : "";
    }

    std::string Stored() const { return ReadWholeFile(folder / "preferences.json").value_or(""); }

    /// Waits for the store's writer, which works beside the frames, to put something new on the disk.
    void AwaitDiskAfter(const std::string& before) const {
        for (const auto end = std::chrono::steady_clock::now() + 10s;
             Stored() == before && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(1ms);
    }

    /// Throws away all that the game holds in memory, as a kill does, and continues from the disk.
    void KillAndContinue() const {
        Prefs() = PreferenceStore(folder);
        Harness::ContinueMatch();
        // Before the opponents can add anything.
        Stage::Run(0.1f);
    }

    const std::filesystem::path folder = Paths::Data() / "player";
};

TEST_F(NotebookBadge, ComesBackAfterAKillAsThePlayerLeftItSinceTheLastSaveOfPlay) {
    // Play has saved the turn, with the hand unseen.
    ASSERT_TRUE(MainController::SaveManager()->DoesSaveExist());
    AwaitDiskAfter("");
    ASSERT_EQ(Badge(), "5");
    KillAndContinue();
    EXPECT_EQ(Badge(), "5") << "nothing seen yet";

    AwaitRoll();
    const std::string before = Stored();
    Tap("NotebookButton");
    Tap("NotebookButton");
    ASSERT_EQ(Badge(), "");
    AwaitDiskAfter(before);
    KillAndContinue();
    EXPECT_EQ(Badge(), "") << "the hand has been looked at";
}

} // namespace
} // namespace KVB::Dravik
