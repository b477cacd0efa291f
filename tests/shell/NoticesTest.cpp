/*
 * Boots the whole application headless and reads what the player would see in the message box and
 * the gift tooltip. Notices are raised directly, through the save failure callback, or by real
 * saves into a blocked data folder. The tests then step the game, read the box and close it, so a
 * notice still waiting behind another comes up at the next look. The tooltip test runs once per
 * backend, because its text depends on what the server has said.
 */
#include "shell/Notices.h"
#include "app/Application.h"
#include "engine/core/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Text.h"
#include "harness/Match.h"
#include "kit/ui/MessageBox.h"
#include "online/GameSparksManager.h"
#include "support/Stage.h"

namespace KVB::Dravik {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The whole game, at the title.
class Telling : public testing::Test {
protected:
    // The application member is built before this body runs, so the boot finds it in place.
    Telling() { Harness::Boot(); }

    /// What the message box says, or nothing while it is closed.
    static std::string Shown() {
        // The game has to run for a moment before the box reflects a notice just told or a close
        // just tapped.
        Stage::Run(0.2f);
        const Ref<Object> message = Scenes::Find("Generic/Panel/Message");
        return message ? message->Get<Text>()->GetText() : "";
    }
    static void Close() { Harness::TapButton("Generic/Panel/Buttons/Close"); }

    Application game{{.backend = "off", .isHeadless = true}};
};

// The first argument is what marks a trouble as told, not its text. The TimedOut text under
// "first" therefore never appears, and telling "first" again after its box was closed shows
// nothing.
TEST_F(Telling, EachTroubleOnceAndOneAfterAnotherWithoutReplacingAnotherMessage) {
    KVB::UI::MessageBoxController::Instance()->ShowMessageBox("Generic", "Another message");
    Notices::Tell("first", "Notices/Why/Refused");
    Notices::Tell("first", "Notices/Why/TimedOut");
    Notices::Tell("second", "Notices/SaveFailed", {{"Folder", "/somewhere"}, {"Reason", "a reason"}});
    EXPECT_EQ(Shown(), "Another message");
    Close();
    EXPECT_EQ(Shown(), "nothing there takes the connection");
    Close();
    EXPECT_EQ(Shown(), "Your game and settings cannot be saved in /somewhere: a reason. What you play now is lost when "
                       "the game closes.");
    Close();
    Notices::Tell("first", "Notices/Why/Refused");
    EXPECT_EQ(Shown(), "");
}

TEST_F(Telling, ASaveThatFailsWithWhereAndWhyOnceWhateverFollows) {
    const struct {
        std::errc error;
        const char* says;
    } cases[] = {
        {std::errc::permission_denied, "cannot be saved: the game may not write in /data."},
        {std::errc::read_only_file_system, "cannot be saved: the game may not write in /data."},
        {std::errc::no_space_on_device, "cannot be saved: the disk that holds /data is full."},
        {std::errc::no_such_file_or_directory, "cannot be saved: the game cannot create /data."},
        {std::errc::io_error, "cannot be saved in /data: Input/output error."},
    };
    for (const auto& [error, says] : cases) {
        SCOPED_TRACE(says);
        // Clears what was told before, so each error code starts afresh and its message is not
        // held back by the previous case.
        Notices::Forget();
        // Three failures in a row must leave one box: after a single close, nothing more may come
        // up.
        for (int save = 0; save < 3; ++save)
            PreferenceStore::OnSaveFailed()("/data/preferences.json", std::make_error_code(error));
        EXPECT_THAT(Shown(), HasSubstr(says));
        Close();
        EXPECT_EQ(Shown(), "");
    }
}

TEST_F(Telling, SavesIntoADataFolderThatAFileHasTakenThePlaceOfAsAFolderThatCannotBeCreated) {
    // The += appends to the name without a separator, so a folder /x/data moves to its sibling
    // /x/data.away and not to a place inside itself.
    const fs::path aside = fs::path(Paths::Data()) += ".away";
    fs::rename(Paths::Data(), aside);
    ReplaceFile(aside / "in-the-way", "");
    fs::rename(aside / "in-the-way", Paths::Data());
    // Takes the background save first and the waiting one second. The stored value goes from 0 to
    // 1, so the second save differs from the first, yet both failures together may show only one
    // message.
    for (const bool waits : {false, true}) {
        Prefs().SetInt("Turn", waits);
        waits ? Prefs().Save() : Prefs().SaveInBackground();
    }
    EXPECT_EQ(Shown(), "Your game and settings cannot be saved: the game cannot create " + Paths::Data().string() +
                           ". What you play now is lost when the game closes.");
    Close();
    EXPECT_EQ(Shown(), "");
    // The file has to go first, since a directory cannot be renamed onto a regular file.
    fs::remove(Paths::Data());
    fs::rename(aside, Paths::Data());
}

struct Gift {
    std::string backend, says;
};

class GiftTooltip : public testing::TestWithParam<Gift> {
protected:
    // The parameter is already set when the fixture is constructed, so each instance starts with
    // its own backend.
    Application game{{.backend = GetParam().backend, .isHeadless = true}};
};

TEST_P(GiftTooltip, SaysNoGiftWaitsOnlyWhenTheBackendHasSaidSo) {
    Harness::Boot();
    if (GetParam().backend == "embedded") {
        // A new player has a gift waiting.
        Harness::TapButton("Controls/Gift");
        Harness::TapButton("Claim");
        // The claim is answered over later frames, so the tooltip is only asked for once no reward
        // can be claimed any more.
        Harness::RunUntil([] { return !GameSparksManager::CanClaimReward(); }, "the claim");
        Harness::Run(1);
    } else if (GetParam().backend != "off") {
        // What keeps the server away is told first.
        Harness::Await("Generic");
        // The box has to be closed before the gift control is tapped. With the backend off there
        // is no such box, so neither branch runs.
        Harness::TapButton("Generic/Panel/Buttons/Close");
    }
    Harness::TapButton("TitleScreen/Controls/NoGift");
    EXPECT_THAT(Harness::Widget("NoGift/Bubble/Text").Get<Text>()->GetText(), HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(Backends, GiftTooltip,
                         testing::Values(Gift{"embedded", "No gift is waiting just now."},
                                         Gift{"off", "Gifts come with hint cards, which are switched off."},
                                         // Nothing may listen on the port of this address.
                                         Gift{"http://127.0.0.1:1",
                                              "Whether a gift is waiting is not known until the server answers."}));

} // namespace
} // namespace KVB::Dravik
