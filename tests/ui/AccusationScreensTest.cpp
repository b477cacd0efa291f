/*
 * Plays accusations from the first card chosen to the return to the main menu, by the human and by
 * a computer player. The fixture starts a match and plays up to the first roll; Accuse then picks
 * three cards, confirms them and stops where the envelope can be turned. LineUp and Marks turn the
 * state of the stage into short strings, so that one comparison covers a row of objects. The
 * expected cards are read from the match's own database, since the murder cards are not fixed
 * here.
 */
#include "ai/Config.h"
#include "app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Button.h"
#include "frontend/online/LeaderboardButtonScript.h"
#include "game/GameController.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "support/Theatre.h"
#include "ui/Backstage.h"
#include "ui/cards/CardView.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/CardToSelectUI.h"

namespace KVB::Dravik {
namespace {

using testing::EndsWith, testing::IsEmpty, testing::Test;
using namespace Theatre;
using enum DravikCardCategory;

constexpr const char* kAccuse = "SelectAccusationUI/MainPanel/Confirm";
constexpr const char* kOK = "RevealAccusationUI/OK";
constexpr const char* kPortrait = "AccusationRoom/Footlights/Suspect/Pose/Portrait";
// The order is suspect, weapon, room. Turn takes an index into this list, and Marks returns one
// character for each entry in the same order.
constexpr std::array kEnvelopeCards{"EnvelopeLocator/SuspectCard", "EnvelopeLocator/WeaponCard",
                                    "EnvelopeLocator/RoomCard"};

class AccusationScreens : public Test {
protected:
    void SetUp() override {
        Harness::StartMatch();
        Harness::PlayUntil(ActionType::RollDice);
    }
    // Checked after each case, so an exception that was merely logged fails the case too.
    void TearDown() override { EXPECT_THAT(exceptions.lines, IsEmpty()); }

    int Solution(DravikCardCategory category) const { return data.GetMurderEnvelope().at(IndexOf(category)); }

    int Innocent(DravikCardCategory category) const {
        const std::vector<int> cards = CardsOf(category);
        // The comparison serves as the index. If the first card is the murderer's it yields 1 and
        // the second card is taken, otherwise 0 and the first. The category needs at least two
        // cards.
        return cards[cards[0] == Solution(category)];
    }

    /// For each suspect, 'x' while in the line-up.
    static std::string LineUp() {
        // Slots follow the card ids: suspect 1001 is the first character and 1004 the fourth, so
        // "xxx-xx" means that 1004 has left.
        std::string slots;
        for (const Ref<Object>& slot : Stage::At("AccusationRoom/Camera/Floor/Staircase/Suspects").Children())
            slots += slot->IsActive() ? 'x' : '-';
        return slots;
    }

    /// For each card of the envelope, '+' under a tick and 'x' under a cross.
    static std::string Marks() {
        std::string marks;
        // A card without either image has not been turned yet and gives '-'.
        for (const std::string card : kEnvelopeCards)
            marks += IsShown(card + "/TickImage") ? '+' : IsShown(card + "/CrossImage") ? 'x' : '-';
        return marks;
    }

    // Suspect, weapon and room are picked in this order because the room's list stays shut until a
    // weapon is chosen. The save is there up to the confirming tap and gone right after it, so a
    // match cannot be continued from before its accusation.
    static void Accuse(int suspect, int weapon, int room) {
        BeginAccusation();
        for (const int card : {suspect, weapon, room})
            Pick(card);
        EXPECT_TRUE(MainController::SaveManager()->DoesSaveExist());
        Press(kAccuse);
        EXPECT_FALSE(MainController::SaveManager()->DoesSaveExist());
        Await("RevealAccusationUI/TapPrompt");
    }

    static void Turn(int card) {
        Stage::Tap(Stage::At(kEnvelopeCards.at(card)));
        Stage::Run(0.8f);
    }

    static bool ReachesTheMenu() {
        return Stage::RunUntil([] { return MainController::IsShowing(MainController::kFrontEndScene); });
    }

    // Members are built in this order and destroyed in reverse, so the application exists before
    // the database and the recorder and outlives both.
    Application game{Options{.isHeadless = true}};
    GameDatabase data;
    Stage::LogRecorder exceptions{LogType::Exception};
};

TEST_F(AccusationScreens, TheAccusedLeavesTheLineUpAndCancellingClearsTheStage) {
    BeginAccusation();
    EXPECT_EQ(LineUp(), "xxxxxx");
    // Choosing another suspect below must bring this one back: the gap moves from the second place
    // to the fourth.
    Pick(1002);
    EXPECT_EQ(LineUp(), "x-xxxx");
    TapRow(Room);
    EXPECT_FALSE(IsShown("SelectAccusationUI/SubPanel")) << "the weapon comes first";
    Pick(1004);
    EXPECT_EQ(LineUp(), "xxx-xx");
    Pick(2001);
    // Two of the three cards are chosen, so there is nothing to confirm yet and the scene stays
    // unset.
    EXPECT_FALSE(IsShown(kAccuse) || IsShown("AccusationRoom/Camera/Floor/Body"));

    // The third card completes the accusation. The whole line-up leaves, and the room, the armed
    // suspect, the sound and the confirm button appear together.
    Pick(3102);
    EXPECT_EQ(LineUp(), "------");
    EXPECT_EQ(PictureOn("AccusationRoom/Camera/Picture"), "Rooms/Manor/Chapel");
    EXPECT_EQ(PictureOn(kPortrait), "People/Standard/Tovik_Armed");
    EXPECT_TRUE(Stage::At("AccusationRoom/Camera/Picture").Get<AudioSource>()->IsPlaying());
    EXPECT_TRUE(IsShown(kAccuse) && IsShown(kPortrait) && IsShown("AccusationRoom/Camera/Floor/Body"));

    // The cancel comes at an awkward moment: a choice has just been changed and the list of rooms
    // is open.
    Pick(1001);
    TapRow(Room);
    Bus().SendEvent("AccusationCancelled");
    Await("InitiateAccusationUI");
    EXPECT_FALSE(IsShown("AccusationRoom") || IsShown("CardRow") || IsShown("SelectAccusationUI"));

    // A second accusation must start from an empty stage, with nothing left over from the
    // cancelled one.
    BeginAccusation();
    EXPECT_EQ(LineUp(), "xxxxxx");
    EXPECT_EQ(CardOnRow(Character), kNoCard);
    EXPECT_FALSE(IsShown(kPortrait) || IsShown("AccusationRoom/Blurred") || IsShown(kAccuse));
}

TEST_F(AccusationScreens, ARightAccusationEndsWithTheCulpritAndTheRank) {
    Accuse(Solution(Character), Solution(Weapon), Solution(Room));
    // The win is counted on confirming, before a card has been turned.
    EXPECT_EQ(Prefs().GetInt("WinCount"), 1);
    // The room card is tapped twice and must count once. With the suspect's card that makes two of
    // three, and six seconds of waiting must not turn the weapon or end the match.
    Turn(2);
    Turn(2);
    Turn(0);
    Stage::Run(6);
    EXPECT_EQ(Marks(), "+-+") << "the envelope waits for every card";
    Turn(1);

    Await("EndGameBanner");
    EXPECT_EQ(TextOf("EndGameBanner/Title"), "Well done");
    EXPECT_THAT(PictureOn(kPortrait), EndsWith("_Guilty"));
    // The gap in the line-up is the culprit's place: for a solution of 1004 it is at 1004 - 1001 =
    // 3.
    EXPECT_EQ(LineUp().find('-'), Solution(Character) - 1001);
    // The banner comes before the button, so the Press below has to wait for it.
    EXPECT_FALSE(IsShown(kOK));

    Press(kOK);
    Stage::Run(10);
    Press("MainMenu");
    EXPECT_TRUE(ReachesTheMenu());
}

TEST_F(AccusationScreens, AWinnerMayLeaveThroughTheLeaderboards) {
    Accuse(Solution(Character), Solution(Weapon), Solution(Room));
    for (const int card : {0, 1, 2})
        Turn(card);
    Press(kOK);
    Stage::Run(10);
    Press("Leaderboard");
    const auto leaderboards = Scenes::FindFirst<LeaderboardButtonScript>(Search::All);
    ASSERT_TRUE(leaderboards->IsOpen());
    Stage::Run(2);
    // Closing the leaderboards leads back to the menu by itself; no other button is pressed
    // afterwards.
    Stage::Tap(*Utils::FindObject(leaderboards->Self(), "Close"));
    EXPECT_TRUE(ReachesTheMenu());
}

TEST_F(AccusationScreens, AWinnerMayGoStraightHome) {
    Accuse(Solution(Character), Solution(Weapon), Solution(Room));
    for (const int card : {0, 1, 2})
        Turn(card);
    // This button sits below the OK button and skips the screen that the two cases above pass
    // through.
    Press("RevealAccusationUI/OK/Home");
    EXPECT_TRUE(ReachesTheMenu());
}

TEST_F(AccusationScreens, TheListRingsWhatTheNotebookDoes) {
    ZareSheetController& notebook = *MainController::GameController()->zareSheetController();
    const int cleared = Innocent(Character);
    // Two suspects are circled by hand, then one of them is found in a player's hand. That must
    // take its ring away, while the murderer's card lies in no hand and keeps its own. One ring
    // among six faces is expected.
    notebook.SetZareInfoPanel(
        {{Solution(Character), AccusationMarkType::Circled}, {cleared, AccusationMarkType::Circled}});
    notebook.OnGameInformationAdded(data.GetPlayerIdHoldingCard(cleared), 1, cleared, true);
    BeginAccusation();
    TapRow(Character);
    const auto faces = Stage::At("SelectAccusationUI").FindAllInChildren<CardToSelectUI>();
    ASSERT_EQ(faces.size(), 6);
    for (const Ref<CardToSelectUI>& face : faces)
        EXPECT_EQ(face->Self().Find("Front/Circle")->IsActive(), face->Card()->m_Id == Solution(Character));
}

TEST_F(AccusationScreens, OneWrongCardLosesTheMatch) {
    Accuse(Solution(Character), Innocent(Weapon), Solution(Room));
    for (const int card : {0, 1, 2})
        Turn(card);
    EXPECT_EQ(Marks(), "+x+");
    // The envelope shows the true weapon, not the one that was accused.
    EXPECT_EQ(Stage::At(kEnvelopeCards[1]).FindInChildren<CardView>()->CardId(), Solution(Weapon));

    Await(kOK);
    EXPECT_EQ(TextOf("EndGameBanner/Title"), "Bad luck");
    // After a wrong accusation the suspects are all back in their places, whereas a right one
    // leaves a gap for the culprit.
    EXPECT_EQ(LineUp(), "xxxxxx");
    EXPECT_EQ(Prefs().GetInt("WinCount"), 0);
    Press(kOK);
    EXPECT_TRUE(ReachesTheMenu());
}

TEST_F(AccusationScreens, AComputersAccusationRunsItsCourseWhateverIsTapped) {
    AI::Config::ForceAccusationNextTurn = true;
    Harness::RunUntil(
        [] {
            // The human's moves have to be played as well, or the match would never come round to
            // the computer's accusation.
            Harness::PlayForHuman();
            // Waits for the last moment before the accusation phase begins: player 2 is already
            // offered the choice of cards, but the phase has not started. A menu or question
            // opened now collides with the banner.
            const std::vector<ActionDesc> offers = MainController::GameController()->GetAvailableActions(2);
            return offers.front().IsActionOfType(ActionType::SelectAccusationCards) &&
                   MainController::GameController()->State() == GameController::PhaseState::StartNextPhase;
        },
        "an accusation", 600);
    Bus().SendEvent("OpenBoosterMenu");
    Backstage::LocalPanel().OnPlayerSuggesting(false);
    Await("AccusationBanner");
    EXPECT_FALSE(IsShown("LocalPanel/Bar/No")) << "the answer to the last suggestion has gone";
    EXPECT_FALSE(MainController::GameController()->IsEnginePaused()) << "a menu opened at the last moment has closed";

    // Listeners go on the buttons before the first tap, in a loop of their own. A tap that gets
    // through to any of them is counted, whichever button was aimed at.
    int presses = 0;
    const Owner listener;
    for (const Ref<Button>& button : Scenes::FindAll<Button>())
        button->onPress.Add({&listener, [&] { ++presses; }});
    for (const Ref<Button>& button : Scenes::FindAll<Button>())
        Stage::Tap(button->Self());
    EXPECT_EQ(presses, 0) << "the banner takes every tap";

    Await("CardRow");
    // The human's cancel must not stop a computer's accusation. The save is still there while the
    // cards are laid and goes when the reveal begins.
    Bus().SendEvent("AccusationCancelled");
    EXPECT_TRUE(MainController::SaveManager()->DoesSaveExist());
    Await("RevealAccusationUI");
    EXPECT_FALSE(MainController::SaveManager()->DoesSaveExist());
    EXPECT_EQ(CardOnRow(Room), data.GetAsInt("Accuse-Room"));

    // Nobody taps the envelope here, so the cards turn by themselves, one after the other. When
    // the first has its mark, the other two must still be without one.
    ASSERT_TRUE(Stage::RunUntil([] { return Marks()[0] != '-'; }));
    EXPECT_EQ(Marks().substr(1), "--");
    Press(kOK);
    EXPECT_EQ(Prefs().GetInt("WinCount"), 0);
    EXPECT_TRUE(ReachesTheMenu());
}

} // namespace
} // namespace KVB::Dravik
