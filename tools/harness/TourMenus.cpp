/*
 * Plays through the game's menus by tapping widgets named by their paths, and hands the screens it
 * reaches to the TourGuide under a name. TourMenus goes from the logo to a started game;
 * TourPopUps opens the main menu and brings up leaderboards, weekly notices and appeals, some by
 * tapping and some by calling their controllers. The steps share one running game, and many tap
 * what the step before has left on the screen, so their order matters.
 */
#include "engine/platform/Desktop.h"
#include "engine/platform/Localisation.h"
#include "frontend/menu/MenuPopups.h"
#include "harness/Match.h"
#include "harness/Menus.h"
#include "harness/TourGuide.h"
#include "kit/ui/GenericPopupController.h"
#include "shell/MainController.h"
#include "shell/WebAddresses.h"

namespace KVB::Dravik::Harness {
namespace {

using namespace std::chrono_literals;

// Must match the pages of the rules panel, as TourMainMenu taps Next on pages 1 to 4 and Close on
// page 5.
constexpr int kRulesPages = 5;

/// Agrees to whatever the system asks, and opens no browser.
struct ObligingDesktop final : Desktop {
    bool Ask(const NativeDialog&) override { return true; }
    void Open(const std::string&) override {}
};

// The name belongs to the screen that the tap leads to, not to the one that holds the button.
void Visit(TourGuide& guide, std::string_view button, const std::string& screen) {
    TapButton(button);
    guide.Show(screen);
}

void TourTitle(TourGuide& guide) {
    RunUntil([] { return Scenes::IsLoaded("QuillburnLogoScene"); }, "the logo");
    guide.Show("logo", 1.5f);
    AwaitScene(MainController::kFrontEndScene);
    guide.Show("title", 3);
    Visit(guide, "Controls/Gift", "daily-reward");
    TapButton("Claim");
    // Lets the game run on after the claim, as the next tap looks for the button under its other
    // name, NoGift.
    Run(4);
    Visit(guide, "Controls/NoGift", "daily-reward-claimed");
}

void TourMainMenu(TourGuide& guide) {
    Visit(guide, "TitleScreen/Controls/Play", "main-menu");
    Visit(guide, "Bar/ToSettings", "settings");
    TapButton("Panel/HowToPlay");
    for (int page = 1; page <= kRulesPages; ++page) {
        guide.Show(fmt::format("rules-{}", page));
        TapButton(page < kRulesPages ? "Rules/Panel/Next" : "Rules/Panel/Close");
    }
    Visit(guide, "Bar/ToLeaderboards", "leaderboard-invitation");
    TapButton("Leaderboards/PopUp/Panel/Close");
}

void TourSetUp(TourGuide& guide) {
    Visit(guide, "PlayButtons/NewGame", "board-choice-1");
    Visit(guide, "Boards/Pager/Next", "board-choice-2");
    Visit(guide, "Boards/Pager/Next", "board-choice-3");
    TapButton("Boards/Header/Back");
    ChooseBoard(5001);
    guide.Show("own-character");
    Visit(guide, "OwnCharacter/View/Grid/Vantrell", "own-character-drawer");
    Visit(guide, "OwnCharacter/View/Grid/Drawer/Window/Cards/1", "opponents");
    // Removing comes before adding, so that the shortage is shown; the two additions below then
    // fill the list up before Start is tapped.
    Visit(guide, "Opponents/View/Grid/Okrin/Face/Remove", "opponents-too-few");
    AddOpponent(2);
    Visit(guide, "Opponents/View/Grid/Kestrin", "opponents-drawer");
    Visit(guide, "Opponents/View/Grid/Drawer/Window/Cards/22", "opponents-added");
    TapButton("SetUp/Opponents/Footer/Start");
    // Returns only once the game scene is there, so whatever follows TourSetUp begins in a game
    // and no longer in the menus.
    AwaitScene(MainController::kGameScene);
}

void TourLeaderboards(TourGuide& guide) {
    TapButton("Bar/ToLeaderboards");
    Visit(guide, "GlobalTab", "leaderboard-world");
    Visit(guide, "CountryTab", "leaderboard-country");
    TapButton("FriendsTab");
    Visit(guide, "Connect", "connected");
    Visit(guide, "Success/Panel/Buttons/OK", "connected-gift");
    TapButton("Reward/Panel/Buttons/OK");
    // This tab is tapped a second time because it leads to Connect before the connection and to
    // the friends' table after it.
    Visit(guide, "FriendsTab", "leaderboard-friends");
    TapButton("Leaderboards/PopUp/Panel/Close");
}

void TourWeeksEnd(TourGuide& guide) {
    // Seven days take any weekday to the same one a week later, so one turn of the week is crossed
    // whatever day the tour runs on. The notice has to be closed before the prize is awaited.
    Time::PinCalendar(Time::UtcNow() + 7 * 24h);
    Await("WeeklyNotice/PopUp");
    guide.Show("weekly-notice");
    TapButton("WeeklyNotice/PopUp/Panel/Buttons/OK");
    Await("Prize/PopUp");
    guide.Show("weekly-prize");
    TapButton("Prize/PopUp/Panel/Buttons/OK");
}

/// These are offered only where there are pages to lead to, or in a version with news.
void TourAppeals(TourGuide& guide) {
    WebAddresses& addresses = WebAddresses::Instance();
    // Set before the appeals are awaited, and kept until the cross-promotion is closed. The
    // instance is shared by the whole program, hence the clearing afterwards.
    addresses.m_StudioPage = "https://example.org";
    Await("RateThisApp/Enjoying");
    guide.Show("rate-question");
    Visit(guide, "Enjoying/Panel/Buttons/Yes", "rate");
    TapButton("Rating/Panel/Close");
    Await("PushRequest/PopUp");
    guide.Show("reminders");
    TapButton("PushRequest/PopUp/Panel/Buttons/No");
    // The question has already been answered with Yes, so it is called up again by hand to reach
    // the screen behind No.
    Scenes::FindFirst<RateThisAppController>()->ShowRateThisApp();
    Visit(guide, "Enjoying/Panel/Buttons/No", "rate-reasons");
    TapButton("NotEnjoying/Panel/Close");

    Scenes::FindFirst<CrossPromotionController>()->ShowPopUp();
    guide.Show("cross-promotion", 0.6f);
    TapButton("CrossPromotion/PopUp/Panel/Close");
    addresses.m_StudioPage.clear();

    Scenes::FindFirst<WhatsNewPopupController>()->ShowPopUp();
    guide.Show("news", 0.6f);
    TapButton("WhatsNew/PopUp/Panel/Close");
}

void TourAnnouncement(TourGuide& guide) {
    // Doubled braces come out as single ones, while {0} and {1} are filled in. With the language
    // code "en" the keys become "Title-en" and "Description-en".
    const std::string announcement = fmt::format(
        R"({{"Active": true, "ImageLocation": "Cards/Hints/Stack", "Title-{0}": "Quillburn", "Description-{0}": "{1}"}})",
        Localisation::LanguageCode(), Localisation::Translate("Social/Invitation"));
    Widget("Announcement").Get<GenericPopupController>()->OnPropertyReceived(false, announcement);
    guide.Show("announcement", 0.6f);
    TapButton("Announcement/ServerPopup/Panel/Button");
}

} // namespace

void TourMenus(TourGuide& guide) {
    // Put in place before the first tap, so that no native dialog can hold up the tour.
    Desktop::Replace(std::make_unique<ObligingDesktop>());
    TourTitle(guide);
    TourMainMenu(guide);
    TourSetUp(guide);
}

void TourPopUps(TourGuide& guide) {
    // TourMenus ends in the game scene, whereas the steps below need the bar of the main menu.
    OpenMainMenu();
    TourLeaderboards(guide);
    TourWeeksEnd(guide);
    TourAppeals(guide);
    TourAnnouncement(guide);
}

} // namespace KVB::Dravik::Harness
