/*
 * Drives the title screen, main menu, settings and rules pages of a headless game with taps, drags
 * and back presses, then checks what is on show, what the preferences hold and which pages the
 * desktop was asked to open. Tests that act on the menu call OpenMainMenu first; the others work
 * from the title screen. Input takes effect as frames run, so the helpers feed it and then let
 * time pass before an assertion reads the scene. A second fixture puts a transport that edits
 * replies behind the title screen to play out an outdated version.
 */
#include "MenuScreen.h"
#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/debug/Console.h"
#include "engine/platform/Device.h"
#include "engine/platform/Localisation.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "frontend/menu/MainMenuController.h"
#include "kit/Extensions.h"
#include "online/GameSparksManager.h"
#include "services/BackendClient.h"
#include "services/Transport.h"
#include "shell/PreferencesController.h"
#include "shell/SaveManager.h"
#include "shell/WebAddresses.h"
#include "shell/audio/MusicController.h"

namespace KVB::Dravik {
namespace {

using namespace Harness;
using testing::ElementsAre;

constexpr const char* kStudio = "https://studio.example";

class MainMenu : public MenuScreen {
protected:
    static MainMenuState State() { return Scenes::FindFirst<MainMenuController>(Search::All)->State(); }
    // The page is known by the name of the animator's current state, so a page turn needs time to
    // run before this is read.
    static std::string_view RulesPage() { return Widget("Rules/Panel").Get<Animator>()->CurrentState().name; }

    /// Sets the count of wins, and tells whether that brings up the pop-up.
    static bool Brings(int wins, std::string_view popUp) {
        // No match is played: the count is written straight to the preferences, and the half
        // second gives the menu time to react to it.
        Prefs().SetInt("WinCount", wins);
        Stage::Run(0.5f);
        return IsShown(popUp);
    }

    static void Swipe(Vec2 by) {
        // The drag starts at the middle of the screen and ends at the offset, so {-100, 20} is a
        // pull of 100 to the left. The wait afterwards lets the page turn finish.
        Stage::Drag(Screen::Size() / 2.0f, Screen::Size() / 2.0f + by);
        Stage::Run(0.6f);
    }
};

TEST_F(MainMenu, TheBackKeyRetracesTheSetUpOneStepAtATime) {
    OpenMainMenu();
    ChooseBoard(5003);
    ChooseCharacter(3);
    // Feeds the first press and runs a single frame, so the press inside PressBack follows at
    // once. Were both counted, the state would already be BoardSelectPanel.
    Input::FeedBack();
    Stage::Step();
    PressBack();
    EXPECT_EQ(State(), MainMenuState::CharacterSelectPanel) << "two quick presses are one step";
    PressBack();
    EXPECT_EQ(State(), MainMenuState::BoardSelectPanel);

    TapButton("Boards/Header/Back");
    TapButton("Bar/ToSettings");
    // With the settings open, back asks for no quit and leaves their Close button there for the
    // next tap. The same key quits once the plain menu is in front.
    PressBack();
    EXPECT_FALSE(Runtime::IsQuitRequested());
    TapButton("Settings/Panel/Close");
    PressBack();
    EXPECT_TRUE(Runtime::IsQuitRequested());
}

TEST_F(MainMenu, TheBackKeyOnTheTitleQuitsAndNeverLeadsPastIt) {
    TapButton("Controls/Gift");
    PressBack();
    EXPECT_FALSE(Runtime::IsQuitRequested() || IsShown("MainMenu"));
    // The button is looked up by name below the pop-up and tapped by its full path. With the
    // pop-up gone, the next back press quits.
    TapButton(Widget("DailyReward").FindIf([](Object& part) { return part.Name() == "OK"; })->Path());
    PressBack();
    EXPECT_TRUE(Runtime::IsQuitRequested());
    EXPECT_FALSE(IsShown("MainMenu"));
}

TEST_F(MainMenu, TheGiftIsRedUntilTodaysRewardIsClaimed) {
    // Looks the icon up on each call, so the two comparisons see its colour before and after the
    // claim.
    const auto gift = [] { return Widget("Controls/Gift/Face/Icon").Get<Image>()->color; };
    EXPECT_EQ(gift(), (Color{1, 0, 0, 1}));
    TapButton("Controls/Gift");
    TapButton("Claim");
    Stage::Run(4);
    EXPECT_EQ(gift(), kWhite);
    EXPECT_FALSE(Widget("Controls/Gift").Get<Button>()->IsUsable());
}

TEST_F(MainMenu, ContinueGoesDarkWhenTheSaveTurnsOutToBeDamaged) {
    // The preferences alone speak of a match to continue, since none has been played here. The
    // version is the current one, so it gives no ground to refuse the save.
    Prefs().SetInt(SaveManager::kGameInProgress, 1);
    Prefs().SetInt(SaveManager::kVersionNumber, SaveManager::kSaveVersion);
    OpenMainMenu();
    EXPECT_FALSE(Widget("PlayButtons/Continue").Get<Button>()->IsInteractable());
    TapButton("Bar/ToSettings");
    TapButton("Settings/Panel/Close");

    TapButton("PlayButtons/Continue");
    EXPECT_TRUE(MainController::IsShowing(MainController::kFrontEndScene) && IsShown("Generic"));
    EXPECT_FALSE(Widget("PlayButtons/Continue").Get<Button>()->IsInteractable());
}

TEST_F(MainMenu, NothingIsOfferedThatHasNoAddress) {
    OpenMainMenu();
    // Five wins are enough for the prompt in the test below, so it is the lack of addresses that
    // holds it back here.
    EXPECT_FALSE(Brings(5, "Enjoying") || IsShown("CrossPromotion/PopUp"));
    TapButton("Bar/ToSettings");
    EXPECT_FALSE(IsShown("Panel/Social") || IsShown("Panel/Licence") || IsShown("Panel/Privacy"));

    // The addresses arrive while the settings are open. Going to the rules and back brings the
    // settings up afresh, now with the Social button.
    WebAddresses::Instance().m_FacebookPageUrl = WebAddresses::Instance().m_StudioPage = kStudio;
    TapButton("Panel/HowToPlay");
    TapButton("Rules/Panel/ToSettings");
    TapButton("Settings/Panel/Social");
    EXPECT_THAT(desktop->pages, ElementsAre(kStudio));
    EXPECT_FALSE(IsShown("Enjoying")) << "pop-ups wait for the menu to be idle";
    // The five wins set at the start still stand, so closing the settings is enough to bring the
    // waiting pop-up.
    TapButton("Settings/Panel/Close");
    EXPECT_TRUE(IsShown("Enjoying"));
}

TEST_F(MainMenu, PopUpsComeOneAtATimeAsTheWinsMount) {
    WebAddresses::Instance().m_StudioPage = kStudio;
    OpenMainMenu();
    EXPECT_FALSE(Brings(0, "Enjoying"));
    ASSERT_TRUE(Brings(2, "Enjoying"));
    // Read from disk while the pop-up is still open: it counts as shown from the moment it
    // appears, not from its answer.
    EXPECT_EQ(OnDisk().GetInt("RTAShown"), 1);
    EXPECT_FALSE(IsShown("PushRequest/PopUp"));
    TapButton("Enjoying/Panel/Close");
    // The queue moves one place per answer: closing the prompt brings the push request, and the
    // promotion follows when that is declined.
    EXPECT_FALSE(IsShown("CrossPromotion/PopUp"));
    TapButton("PushRequest/PopUp/Panel/Buttons/No");
    TapButton("CrossPromotion/PopUp/Panel/Follow");
    TapButton("CrossPromotion/PopUp/Panel/Close");
    EXPECT_THAT(desktop->pages, ElementsAre(kStudio));
    EXPECT_EQ(OnDisk().GetString("Promotion{Studio}Shown"), "Y");

    // After the prompt at two wins, four are too few for another and five bring it. Once that is
    // closed, even fifty wins do not bring a third.
    EXPECT_FALSE(Brings(4, "Enjoying") || IsShown("CrossPromotion/PopUp"));
    ASSERT_TRUE(Brings(5, "Enjoying"));
    TapButton("Enjoying/Panel/Close");
    EXPECT_FALSE(Brings(50, "Enjoying"));
}

TEST_F(MainMenu, AnyAnswerToTheRatingPromptIsItsLast) {
    Device().platform = "Android";
    WebAddresses::Instance().m_RTA_Android_URL = "https://store.example";
    // Settles the push question beforehand, so that request does not come up between the rounds
    // below.
    MainController::Preferences().SetPushAllowed("N");
    OpenMainMenu();
    // Each row holds the answer to the first question, the button on the panel that follows, and
    // the preference key with the value expected under it. The first row spells out std::array
    // because the bare braces after it give the compiler no type to deduce.
    for (const auto& [first, second, key, stored] : {std::array{"Yes", "Rating/Panel/Rate", "Rated", "Y"},
                                                     {"No", "NotEnjoying/Panel/Stability", "Dislike", "Stability"},
                                                     {"No", "NotEnjoying/Panel/Close", "Dislike", "None"}}) {
        ASSERT_TRUE(Brings(1, "Enjoying"));
        TapButton(fmt::format("Enjoying/Panel/Buttons/{}", first));
        TapButton(second);
        EXPECT_EQ(OnDisk().GetString(key), stored);
        // In the test above a prompt that was merely closed came back at five wins; one that was
        // answered must not.
        EXPECT_FALSE(Brings(5, "RateThisApp/Shield"));
        // Forgets the answer, so that one win brings the prompt again in the next round.
        Console::Execute("ResetRTA");
    }
    // The two rows that answer "No" open no page, so three rounds leave one entry.
    EXPECT_THAT(desktop->pages, ElementsAre("https://store.example"));
}

/// The embedded backend, after it has stopped supporting this version.
class DemandingBackend final : public Services::Transport {
    // Passes the request on unchanged and wraps the callback, so the edit happens on the way back.
    // The callback is copied into the lambda because the reply may come after Send has returned.
    // An empty reply would make value() throw.
    void Send(std::string token, std::string body, Done done) override {
        m_Backend->Send(std::move(token), std::move(body), [done](std::optional<std::string> reply) {
            done(Utils::ReplaceAll(reply.value(), R"("versionSupported":true)", R"("versionSupported":false)"));
        });
    }

    std::unique_ptr<Transport> m_Backend = Open("embedded");
};

class OutdatedVersion : public MenuScreen {
protected:
    // The base class has booted the game with its backend off before this body runs, so no
    // unedited reply can have reached the client first.
    OutdatedVersion() : MenuScreen({.backend = "off", .isHeadless = true}) {
        Services::BackendClient::Instance().Connect(std::make_unique<DemandingBackend>(), "embedded");
    }
};

TEST_F(OutdatedVersion, NeverGetsPastTheTitle) {
    WebAddresses::Instance().m_RTA_Android_URL = "https://store.example";
    // The verdict comes with a reply, so frames must run until it is in. Without it the taps below
    // would prove nothing.
    ASSERT_TRUE(Stage::RunUntil([] { return !GameSparksManager::IsVersionSupported(); }));
    // Play is tapped once with the dialog declined and once with it accepted. Both taps ask, but
    // one opens the store, hence two questions and one page.
    for (const bool accepts : {false, true}) {
        desktop->accepts = accepts;
        TapButton("TitleScreen/Controls/Play");
        EXPECT_TRUE(IsShown("TitleScreen"));
    }
    EXPECT_THAT(desktop->questions, ElementsAre("Update required", "Update required"));
    EXPECT_THAT(desktop->pages, ElementsAre("https://store.example"));
    PressBack();
    EXPECT_FALSE(IsShown("MainMenu"));
}

TEST_F(MainMenu, SettingsPlayTheMusicUnduckedAndKeepTheVolumes) {
    OpenMainMenu();
    MainController::Music()->DuckMusic(true, true);
    TapButton("Bar/ToSettings");
    EXPECT_FALSE(MainController::Music()->IsMusicDucked());
    // Pulling from the slider's middle to the corner at {0, 0} takes the music to zero, while a
    // tap on the middle of the other slider sets about 0.5.
    Stage::Drag(Stage::CentreOf(Widget("Music/Slider")), {0, 0});
    Stage::Tap(Widget("Sound/Slider"));
    EXPECT_TRUE(IsShown("Panel/Music/Off") && IsShown("Panel/Sound/On"));

    TapButton("Settings/Panel/Close");
    EXPECT_TRUE(MainController::Music()->IsMusicDucked());
    // The fallback of 1 tells a stored zero from a missing key.
    EXPECT_EQ(OnDisk().GetFloat("MusicVolume", 1), 0);
    EXPECT_NEAR(OnDisk().GetFloat("GlobalVolume"), 0.5f, 0.01f);
}

TEST_F(MainMenu, SettingsTellThePlayerWhoTheyAreOnTheLeaderboards) {
    OpenMainMenu();
    TapButton("Bar/ToSettings");
    EXPECT_EQ(TextOf("Account/PlayerName"), MainController::Preferences().PlayerName());
    EXPECT_EQ(TextOf("Account/PlayerId"), "1");
}

TEST_F(MainMenu, RulesPagesTurnOnceForEachSwipeKeyOrButton) {
    OpenMainMenu();
    TapButton("Bar/ToRules");
    // Three inputs that must leave page 1 in place: Previous with nothing before it, a drag of 20
    // across against 100 along the other axis, and a drag of no length.
    TapButton("Rules/Panel/Previous");
    Swipe({-20, 100});
    Swipe({0, 0});
    EXPECT_EQ(RulesPage(), "Page 1");
    Swipe({-100, 20});
    EXPECT_EQ(RulesPage(), "Page 2");

    // A tap that slips sideways is not a swipe as well.
    const Vec2 next = Stage::CentreOf(Widget("Rules/Panel/Next"));
    // The slip goes left, the way that turns forward, so counting it as a swipe too would end on
    // page 4.
    Stage::Drag(next, next - Vec2(2, 0), 2);
    Stage::Run(1);
    EXPECT_EQ(RulesPage(), "Page 3");

    // Two presses lead from page 3 to page 5, and the other two must have no effect there.
    for (int press = 0; press < 4; ++press) {
        Input::FeedKey(Input::kRightArrow);
        Stage::Run(0.6f);
    }
    EXPECT_EQ(RulesPage(), "Page 5");
    Swipe({100, 0});
    Stage::Run(1);
    EXPECT_EQ(RulesPage(), "Page 4");
    TapButton("Rules/Panel/Close");
    TapButton("Bar/ToRules");
    EXPECT_EQ(RulesPage(), "Page 1");
}

TEST_F(MainMenu, EveryTextFitsAndEveryButtonIsLargeEnoughInEveryLanguage) {
    // Switches on the whole tree, so that panels no test has opened are measured too. The
    // predicate returns false for each object, which keeps FindIf from stopping at the first.
    for (const Ref<Object>& part : Stage::At("Canvas/FrontEndController").Parent()->Children())
        part->FindIf([](Object& object) { return object.SetActive(true), false; }, Search::All);
    for (const Localisation::Language& language : Localisation::Languages()) {
        Localisation::SetLanguageCode(language.code);
        // Lays the new language's texts out before they are asked whether they overflow.
        Layout::Flush();
        for (const Ref<Text>& text : Scenes::FindAll<Text>()) {
            EXPECT_FALSE(text->Overflows()) << language.code << ": " << text->Self().Path();
            EXPECT_GE(text->FontSize(), 30) << text->Self().Path();
        }
    }
    // The limit applies to the shorter side: a button of 300 by 100 fails.
    for (const Ref<Button>& button : Scenes::FindAll<Button>())
        EXPECT_GE(std::min(button->Self().Size().x, button->Self().Size().y), 110) << button->Self().Path();
}

} // namespace
} // namespace KVB::Dravik
