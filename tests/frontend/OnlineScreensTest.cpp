/*
 * Plays through the leaderboards, the daily reward and the weekly notice and prize, one template
 * at a time, against the embedded backend. Show starts the game on its first call, waits for the
 * backend and the front end, and then loads a scene with just a camera and the wanted template on
 * a canvas. What a test sets up before that call, such as rivals or a consenting desktop, is
 * therefore in place before the game runs. Results are read from the texts on show and from the
 * number of hint cards owned.
 */
#include "backend/Database.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "frontend/online/DailyReward.h"
#include "frontend/online/LeaderboardButtonScript.h"
#include "frontend/online/LeaderboardEntry.h"
#include "frontend/online/WeeklyReset.h"
#include "kit/ui/MessageBox.h"
#include "online/BackendFixture.h"
#include "online/IAPController.h"
#include "online/social/FacebookController.h"
#include "shell/MainController.h"

namespace OnlineTests {
namespace {

using testing::HasSubstr;

/// One of the online templates on a canvas of its own, over the embedded backend.
class OnlineScreens : public testing::Test {
protected:
    // 2 January 2030 is a Wednesday, which fixes how long the leaderboard week has left. The
    // calendar is pinned before a game exists to read it.
    OnlineScreens() { Time::PinCalendar(std::chrono::sys_days(2030y / 1 / 2)); }

    template <class Controller>
    Controller& Show(std::string_view name) {
        // Built on first use rather than in the constructor, so a test can prepare first. A second
        // Show keeps the running game and changes the scene.
        if (!m_Game)
            m_Game.emplace(Options{.isHeadless = true});
        EXPECT_TRUE(Await([] { return GameSparksManager::IsReady() && MainController::IsShowing("FrontEndScene"); }));
        // The doubled braces come out of fmt::format as single ones, and the lone pair takes the
        // template's name.
        Stage::Load(fmt::format(
            R"({{"template": "Widgets/Camera"}}, {{"template": "Widgets/Canvas", "children": [{{"template": "Online/{}"}}]}})",
            name));
        Stage::Step();
        return *Scenes::FindFirst<Controller>();
    }

    /// Lets the screen settle, and taps the button of that name that is on show.
    void Tap(std::string_view name) {
        Stage::Run(1);
        Stage::Tap(*Scenes::Find(name));
        Stage::Run(1);
    }

    static std::string TextOf(std::string_view name) { return Scenes::Find(name)->Get<Text>()->GetText(); }
    static int HintCards() { return IAPController::Instance()->GetNumConsumables("HINT_CARD"); }

private:
    std::optional<Application> m_Game;
};

TEST_F(OnlineScreens, TheLeaderboardsShowNamesAsTheyAreAndConnectingBringsAGift) {
    Desktop::Replace(std::make_unique<Consenting>());
    // These scores run from 10 to 280, so the 600 below ranks first and its name is the one found
    // in the first row.
    for (int i = 1; i <= 28; ++i)
        Rival("embedded", fmt::format("Rival {}", i)).Score(10 * i);
    Rival cheat("embedded", "<color=#FF0000>$Turn$");
    cheat.Score(600);
    cheat.ConnectSocially();

    LeaderboardButtonScript& boards = Show<LeaderboardButtonScript>("Leaderboards");
    boards.OnPressed();
    Tap("GlobalTab");
    // 29 rivals have a score, yet there are 26 rows: the list is cut short.
    EXPECT_EQ(Scenes::FindAll<LeaderboardEntry>().size(), 26u);
    EXPECT_EQ(TextOf("Row/Name"), "<color=#FF0000>$Turn$");
    // From the start of Wednesday to the start of Monday is five days, less the time the test has
    // run. The last digit is left open, so up to ten minutes may pass.
    EXPECT_THAT(TextOf("Countdown"), HasSubstr(" 4:23:5"));

    // The friends tab first offers to connect; the success message and the reward are then
    // dismissed in turn before the tab is opened again.
    for (const char* button :
         {"FriendsTab", "Connect", "Success/Panel/Buttons/OK", "Reward/Panel/Buttons/OK", "FriendsTab"})
        Tap(button);
    EXPECT_EQ(Scenes::FindAll<LeaderboardEntry>().size(), 2u);
    // Five cards at the start, as the failed link below shows, and three for connecting.
    EXPECT_EQ(HintCards(), 8);
    Tap("Leaderboards/PopUp/Panel/Close");
    EXPECT_FALSE(boards.IsOpen());
}

TEST_F(OnlineScreens, ALinkThatFailsSaysSoAndOffersTheButtonAgain) {
    Desktop::Replace(std::make_unique<Consenting>());
    Show<LeaderboardButtonScript>("Leaderboards").OnPressed();
    Tap("FriendsTab");
    const Owner watcher;
    int links = 0;
    Bus().RegisterListener("FBConnected", {&watcher, [&] { ++links; }});
    // Between the login and the link, the backend forgets the login's token.
    const auto forgetToken = [] {
        // The statement has no WHERE clause, so it changes the profiles of all players in the
        // file.
        Backend::Database(Paths::Data() / "backend.db").Run("UPDATE profiles SET token_hash = ?", "");
    };
    Bus().RegisterListener("FBConnecting", {&watcher, forgetToken});
    Tap("Connect");

    // FBConnected is raised even though the link failed, so the event is no proof of success; the
    // missing panel and the login state are what tell.
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(Scenes::Find("Success/Panel") || MainController::Facebook()->IsLoggedIn());
    Tap("Generic/Panel/Buttons/Close");
    Tap("FriendsTab");
    EXPECT_TRUE(Scenes::Find("Connect"));
    EXPECT_EQ(HintCards(), 5);
}

TEST_F(OnlineScreens, AFailedClaimLeavesTheDailyRewardOpenAndAGoodOneClosesIt) {
    DailyRewardPopupController& reward = Show<DailyRewardPopupController>("DailyReward");
    reward.ShowPopUp(true);
    Stage::Run(1);
    EXPECT_EQ(TextOf("Amount"), "X1");
    EXPECT_THAT(TextOf("Message"), HasSubstr("Day 1 "));

    Services::BackendClient& client = Services::BackendClient::Instance();
    // Takes the backend away before the claim, which must leave the pop-up open and its button
    // ready for another try.
    client.Connect("off");
    Tap("Claim");
    EXPECT_TRUE(reward.IsShowing() && Scenes::Find("Claim")->Get<Button>()->IsUsable());
    Tap("Generic/Panel/Buttons/Close");

    client.Connect("embedded");
    // The new connection has to be authenticated before it can take the claim.
    client.AuthenticateDevice({});
    Tap("Claim");
    EXPECT_FALSE(reward.IsShowing() || GameSparksManager::CanClaimReward());
    EXPECT_EQ(HintCards(), 6);
}

TEST_F(OnlineScreens, AWeeklyPrizeWaitsForTheNoticeAndEachIsShownOnce) {
    auto& notice = Show<LeaderboardNotificationPopupController>("WeeklyNotice");
    const Ref<LeaderboardRewardMessageHandler> prizes = MainController::LeaderboardRewardMsgHandler();
    // Ada's 600 beats the player's 100, but she is entered under DE. That makes the player second
    // in the world and first in their own country.
    Rival("embedded", "Ada", "DE").Score(600);
    GameSparksManager::SetScore(100);
    const auto hintCards = [] { return IAPController::Instance()->GetNumConsumables("HINT_CARD"); };
    const int owned = hintCards();
    // A week later the scores above belong to a finished week, whatever day it was.
    Time::PinCalendar(Time::UtcNow() + 7 * 24h);
    ASSERT_TRUE(Stage::RunUntil([&] { return notice.CheckForResetNotification(); }));
    // The prize is held back until the notice has been read.
    EXPECT_FALSE(prizes->CheckForReceivedRewards());

    notice.ShowPopUp();
    EXPECT_THAT(TextOf("Message"), HasSubstr("2 in the world and number 1 in"));
    Tap("OK");
    EXPECT_FALSE(Stage::RunUntil([&] { return notice.CheckForResetNotification(); }, 130));
    ASSERT_TRUE(prizes->CheckForReceivedRewards());

    Show<RewardPopupController>("Prize").ShowPopUp(prizes->RewardedHintCount());
    EXPECT_THAT(TextOf("Message"), HasSubstr(": 10"));
    // Measured against the count taken before the week turned, so the ten cards are the prize
    // alone.
    EXPECT_EQ(hintCards(), owned + 10);
    Tap("OK");
    EXPECT_FALSE(prizes->CheckForReceivedRewards());
    EXPECT_EQ(Prefs().GetInt("RewardPrize"), 0);
}

} // namespace
} // namespace OnlineTests
