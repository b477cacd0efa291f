/*
 * Plays matches through the panels around the board and checks what the player would see: the
 * opponents' seats, the turn banner, the pause and hint menus, the notebook and the pop-up line.
 * The fixture adds short readers over the scene, and the tests drive it by taps, bus events or
 * direct calls to a controller. Checks come after a run of game time where an animation has to
 * finish, and straight after the call where the change must be immediate.
 */
#include "MatchScreen.h"
#include "board/BoardController.h"
#include "board/dice/DiceController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Text.h"
#include "shell/SaveManager.h"
#include "shell/audio/AudioController.h"
#include "ui/cards/CardLocator.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/hud/SecondaryPlayerBoosterEffects.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerView.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {
namespace {

using namespace testing;
using Stage::At;
using enum AI::AIType;

class Panels : public MatchScreen {
protected:
    static SecondaryPlayerHUDController& Bar() { return Find<SecondaryPlayerHUDController>(); }
    // Reads the first Text found under the path, so the path may name a container such as
    // "TurnBanner" rather than the label itself.
    static std::string TextOf(std::string_view path) { return At(path).FindInChildren<Text>()->GetText(); }
    // Only a brightness of exactly 1 counts as lit, so a view that is dimmed even slightly reads
    // as unlit.
    static bool IsLit(int playerId) { return Bar().GetPlayerViewByPlayerId(playerId)->PlayerBrightness() == 1; }
};

TEST_F(Panels, FollowTheTurnRoundTheTable) {
    // The human sits third here, so the computers are players 1 and 2 and take the first two
    // seats. Seat3 stays inactive, as the human is shown in LocalPanel.
    Harness::StartMatch({.seats = {Easy, Easy, Harness::kHuman}});
    AwaitRoll();
    EXPECT_EQ(TextOf("Bar/Seats/Seat1"), "Vantrell");
    EXPECT_EQ(TextOf("Bar/Seats/Seat2"), "Okrin");
    EXPECT_FALSE(At("Bar/Seats/Seat3").IsActive());
    ASSERT_TRUE(Stage::RunUntil([] { return At("TurnBanner/Words/Yours").IsActive(); }, 3));
    EXPECT_EQ(TextOf("TurnBanner"), "Your turn");
    EXPECT_TRUE(At("LocalPanel/Bar/TurnMarker").IsActive());

    Harness::PlayUntil(ActionType::MovePawn);
    EXPECT_TRUE(At("MovePrompt").IsActive());
    Harness::PlayUntil(ActionType::EndTurn);
    EXPECT_FALSE(At("MovePrompt").IsActive());
    Stage::Run(1);
    Tap("Prompts/EndTurn");
    Stage::Run(0.5f);
    // The order wraps from player 3 to player 1, so the first seat lights up while the second
    // stays dim.
    EXPECT_EQ(TextOf("TurnBanner"), "Miss Vantrell’s turn");
    EXPECT_FALSE(At("Prompts/EndTurn").IsActive());
    EXPECT_FALSE(At("LocalPanel/Bar/TurnMarker").IsActive());
    EXPECT_TRUE(IsLit(1) && !IsLit(2));

    // A refusal lights the asked player beside the one whose turn it is; -1 names nobody and
    // clears both the light and the sign.
    Bar().OnPlayerSuggesting(2, false);
    EXPECT_TRUE(IsLit(1) && IsLit(2) && At("Seat2/Opponent/No").IsActive());
    Bar().OnPlayerSuggesting(-1, false);
    EXPECT_FALSE(IsLit(2) || At("Seat2/Opponent/No").IsActive());
}

TEST_F(Panels, TheBannersDiceButtonThrowsTheDiceAndGoesWithThem) {
    Begin();
    const auto dice = MainController::InGameBoardController()->Dice();
    // Looks the button up afresh on each call, because it comes and goes during the test and an
    // empty result means that it isn't there.
    const auto button = [] { return Scenes::Find("TurnBanner/Words/Yours/Advice/Roll"); };
    ASSERT_TRUE(Stage::RunUntil([&] { return button() && dice->IsPrepared(); }, 3));
    Tap("ZareSheet/NotebookButton");
    EXPECT_FALSE(button()) << "the notebook covers it";
    Tap("ZareSheet/NotebookButton");
    Tap("TurnBanner/Words/Yours/Advice/Roll");
    EXPECT_NE(dice->State(), Board::DiceController::DiceState::ShowingDice);
    EXPECT_FALSE(button());
    EXPECT_NO_THROW(Harness::PlayUntil(ActionType::MovePawn));

    Harness::PlayUntil(ActionType::EndTurn);
    Stage::Run(1);
    Tap("Prompts/EndTurn");
    // Prepared dice alone must not bring the button back: here they are ready for a computer's
    // throw.
    ASSERT_TRUE(Stage::RunUntil([&] { return dice->IsPrepared(); }, 5)) << "the next player's dice";
    EXPECT_FALSE(button());
}

TEST_F(Panels, ThePauseHoldsTimeWhateverSpeedTheMatchSets) {
    Begin();
    Tap("LocalPanel/Bar/Hints");
    EXPECT_TRUE(Match().IsEnginePaused());
    // One tap does two things: it closes the hint menu, which ends the engine pause, and it opens
    // the pause dialog, which holds the clock by itself.
    Tap("LocalPanel/Bar/Pause");
    EXPECT_FALSE(Match().IsEnginePaused()) << "the hint menu closes first";

    const double pausedAt = Time::Now();
    // A speed set during the pause must be remembered without starting the clock: Now() stays put
    // through the run, and Scale() reads 2 once the game resumes.
    Time::SetScale(2);
    Stage::Run(1);
    EXPECT_EQ(Time::Now(), pausedAt);
    Tap("Resume");
    EXPECT_EQ(Time::Scale(), 2);

    Tap("LocalPanel/Bar/Pause");
    Tap("InGame/Quit");
    Harness::RunUntil([] { return MainController::IsShowing(MainController::kFrontEndScene); }, "the menu");
    // Quitting from the dialog must not carry the doubled speed into the menu.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(MainController::SaveManager()->DoesSaveExist());
}

TEST_F(Panels, ASecondTapOnPauseOpensNoSecondDialogAndAPauseHoldsUpNoChangeOfScene) {
    Begin();
    Tap("LocalPanel/Bar/Hints");
    // Two taps in a row; a second dialog would keep the game paused after the single Resume below.
    Stage::Tap(Stage::At("LocalPanel/Bar/Pause"));
    Tap("LocalPanel/Bar/Pause");
    Tap("Resume");
    EXPECT_FALSE(Match().IsGamePaused());

    Tap("LocalPanel/Bar/Pause");
    // The change of scene has to complete although the open dialog is holding time.
    MainController::SwitchScene(MainController::kFrontEndScene);
    Harness::RunUntil([] { return MainController::IsShowing(MainController::kFrontEndScene); }, "the menu");
}

TEST_F(Panels, TheHintMenuAndTheNotebookCloseEachOther) {
    Begin();
    Tap("NotebookButton");
    Tap("LocalPanel/Bar/Hints");
    EXPECT_FALSE(Match().zareSheetController()->IsOpen());
    Tap("NotebookButton");
    EXPECT_FALSE(Match().IsEnginePaused());

    Tap("LocalPanel/Bar/Hints");
    Tap("HintMenu/Panel/Info");
    Tap("NotebookButton");
    EXPECT_FALSE(Match().zareSheetController()->IsOpen()) << "its button makes way for the explanations";
    Tap("Seat1/Opponent");
    EXPECT_FALSE(Match().IsEnginePaused()) << "a tap outside closes the menu";
    Tap("NotebookButton");
    EXPECT_TRUE(Match().zareSheetController()->IsOpen());
}

TEST_F(Panels, AWarningThatIsRepeatedEveryFrameChangesOnce) {
    using enum SecondaryPlayerBoosterEffects::EState;
    Begin();
    const Object& effects = At("Seat1/Opponent/Face/Effects");
    const auto shown = [&] {
        return std::pair(effects.Get<SecondaryPlayerBoosterEffects>()->State(),
                         effects.Get<Animator>()->GetBool("Open"));
    };
    int alarms = 0;
    // Repeats the warning on every frame for the given game time, then reports the state. The
    // sound is stopped as soon as it has been counted, so a further count needs a new start of the
    // sound.
    const auto warn = [&](bool hasSolution, float seconds) {
        for (const double end = Time::Now() + seconds; Time::Now() < end; Stage::Step()) {
            Bar().ShowWarning(2, hasSolution);
            alarms += MainController::SFX()->FindSFX("WarningHintCardIntense") >= 0;
            MainController::SFX()->StopSFX("WarningHintCardIntense");
        }
        return shown();
    };

    EXPECT_EQ(warn(false, 1), std::pair(WarnClose, true));
    // A change of message closes the old one first: after 1.9 seconds the state is still WarnClose
    // with Open false, and after 2.1 seconds WarnSolution is open. The calls repeated meanwhile
    // must restart neither that wait nor the alarm.
    EXPECT_EQ(warn(true, 1.9f), std::pair(WarnClose, false));
    EXPECT_EQ(warn(true, 0.2f), std::pair(WarnSolution, true));
    EXPECT_EQ(alarms, 1);

    Bar().ShowAccusationBlocked(true);
    // The block takes over although the warning is still being sent. Once lifted, it gives the
    // warning back without another frame.
    EXPECT_EQ(warn(true, 2.1f), std::pair(Blocked, false));
    Bar().ShowAccusationBlocked(false);
    EXPECT_EQ(shown(), std::pair(WarnSolution, true));

    Bar().ShowAccusationBlocked(true);
    Bar().ShowAccusationBlocked(false);
    EXPECT_EQ(warn(true, 3), std::pair(WarnSolution, true)) << "a block that ends before it has shown";
    EXPECT_EQ(alarms, 1);

    Bar().HideWarning(2);
    Stage::Run(2.1f);
    Bar().ShowAccusationBlocked(false);
    EXPECT_EQ(shown(), std::pair(Invisible, false)) << "an old block brings nothing back";
}

TEST_F(Panels, ATapFansAHandUnlessItPicksWhomToPeekAt) {
    Begin();
    std::vector<int> picked;
    Vec2 target{0};
    Bus().RegisterListener("UsePeekBooster",
                           {this, [&](const Payload& id) { picked.push_back(std::any_cast<int>(id)); }});
    Bus().RegisterListener("BoosterCardPeekTargetLoc",
                           {this, [&](const Payload& locator) {
                                target = std::any_cast<Engine::Ref<CardLocator>>(locator)->Self().Position();
                            }});

    // Only player 3 may be picked, so the tap on Seat1 fans player 2's hand as usual, while the
    // tap on Seat2 reports 3 and leaves that hand closed.
    Bus().SendEvent("PeekBoosterArmed", std::vector{3});
    EXPECT_TRUE(IsLit(3) && !IsLit(2));
    Tap("Seat1/Opponent");
    Tap("Seat2/Opponent");
    EXPECT_TRUE(Bar().GetPlayerViewByPlayerId(2)->IsHandShown());
    EXPECT_FALSE(Bar().GetPlayerViewByPlayerId(3)->IsHandShown());
    EXPECT_THAT(picked, ElementsAre(3));
    // The peek card, which hears first, has taken the point from the screen into its own space.
    EXPECT_NEAR(glm::distance(target, Vec2(At("Seat2/Opponent/ClosedHand").Position())), 0, 1);

    Bus().SendEvent("PeekBoosterDisarmed");
    EXPECT_FALSE(IsLit(3));
}

TEST_F(Panels, TheBannerShowsTheTopOfItsStack) {
    using Banner = InfoPopUpOneLiner;
    Begin();
    Banner& banner = Find<Banner>();
    // The second lets the animation finish. An inactive banner reads as an empty text, which keeps
    // words left in its label from counting as shown.
    const auto shown = [&] {
        Stage::Run(1);
        return banner.Self().IsActive() ? TextOf("InfoPopUp") : "";
    };

    banner.Push(Banner::AppearAnimationType::Appear, "first", Banner::Location::Top);
    // The later push covers the earlier one, and its text is a localisation term that comes out as
    // "End turn".
    banner.Push(Banner::AppearAnimationType::MoveInFromLeft, "$i2.HUD/EndTurn$", Banner::Location::Top);
    EXPECT_EQ(shown(), "End turn");
    banner.Pop();
    EXPECT_EQ(shown(), "first");

    banner.Hide();
    // Three frames leave the banner partway through hiding. Nothing shows once "second" is popped,
    // so "first" must not outlive the Hide and Show.
    Stage::Step(3);
    banner.Show(Banner::AppearAnimationType::Appear, "second", Banner::Location::Bottom);
    EXPECT_EQ(shown(), "second") << "it turns back in the middle of disappearing";
    banner.Pop();
    EXPECT_EQ(shown(), "");
}

} // namespace
} // namespace KVB::Dravik
