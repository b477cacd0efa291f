/*
 * Plays the lessons and pointing hands that teach the game, from a guided first match to the hint
 * cards of a second one. Helpers wait for a named lesson, read it through or tap where a hand
 * points, and BeginSecondMatch chooses which lessons still count as unseen. That record lives in
 * the preferences under each lesson's name, so tests set, reset or read it there. Later tests
 * check the queue of lessons, the intervals between hands, matches without a human and the fit of
 * the texts.
 */
#include "board/BoardController.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Text.h"
#include "game/PlayerController.h"
#include "game/boosters/BoosterController.h"
#include "harness/Detective.h"
#include "ui/HintMatch.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {
namespace {

using namespace Theatre;
using namespace std::chrono_literals;

constexpr const char* kContinue = "RevealSuggestionCardUI/Continue";

class Tutorial : public HintMatch {
protected:
    static FTUEController& Lessons() { return *Match().FTUEController(); }
    static FTUEHandController& Hands() { return *Match().FTUEHandController(); }
    static Board::BoardController& TheBoard() { return *MainController::InGameBoardController(); }

    static std::vector<std::string> AllLessons() {
        // Children without a "Panel" are not lessons and are left out. The object's name is also
        // the lesson's name for ShowBanner and its key in the preferences.
        std::vector<std::string> lessons;
        for (const Ref<Object>& banner : Lessons().Self().Children())
            if (banner->Find("Panel"))
                lessons.push_back(banner->Name());
        return lessons;
    }

    static void AwaitLesson(const std::string& lesson) {
        // Waits for any lesson and then compares the name, so a wrong one fails at once instead of
        // running out the 30. A failed assertion leaves only this helper; the test itself goes on.
        Harness::RunUntil([] { return Lessons().IsBusy(); }, lesson, 30);
        ASSERT_EQ(Lesson(), lesson);
        Stage::Run(1.5f);
    }

    /// Taps through all pages of the lesson that must come next.
    static void Read(const std::string& lesson) {
        AwaitLesson(lesson);
        // Taps at most five times and stops when the lesson's name has gone, so a lesson of two
        // pages takes two taps. One still there after five fails below.
        for (int page = 0; page < 5 && Lesson() == lesson; ++page) {
            Stage::Tap(Screen::Size() / 2.0f);
            Stage::Run(0.2f);
        }
        ASSERT_NE(Lesson(), lesson);
    }

    /// Taps whatever the hand points at.
    static void FollowHand(const std::string& hand) {
        const Object& fingertip = Await("Hands/" + hand);
        Stage::Tap(fingertip);
        Stage::Run(0.5f);
    }

    static void PlayForHumanUntil(const std::function<bool()>& condition) {
        // The condition is tested before each move. Only while it is false does the human play on,
        // and the comma then yields false to keep the loop going; once it holds, the match is left
        // exactly at that moment.
        Harness::RunUntil([&] { return condition() || (Harness::PlayForHuman(), false); }, "the moment", 6000);
    }

    static void Suggest(int suspect, int weapon) {
        Await("SelectSuggestionUI");
        Pick(suspect);
        Pick(weapon);
        Press("SelectSuggestionUI/MainPanel/Confirm");
    }

    /// A match of someone who has finished one before, and has seen all lessons but these.
    static void BeginSecondMatch(std::initializer_list<const char*> unseen, AI::AIType rivals = AI::AIType::Easy) {
        // Counted before the match starts, so that the new match already knows it isn't the first.
        GameController::IncrementGamesPlayed();
        Harness::StartMatch({.seats = {Harness::kHuman, rivals, rivals}});
        for (const char* lesson : unseen)
            Prefs().SetInt(lesson, 0);
        Harness::PlayUntil(ActionType::RollDice);
    }

    // The envelope is indexed by the category's own number, so the order of the enum and of the
    // envelope must agree.
    int Solution(DravikCardCategory category) const { return data.GetMurderEnvelope()[static_cast<int>(category)]; }
};

TEST_F(Tutorial, TakesANewPlayerFromTheMurderToTheArrest) {
    using enum DravikCardCategory;
    // Fixes the solution before the match starts and deals. Suspect 1001 and weapon 2001,
    // suggested first below, are therefore not in the envelope and can be shown by a player.
    GameController::IsOverwriteEnvelope = true;
    GameController::OverwriteEnvelopeCharacterCardId = 1003;
    GameController::OverwriteEnvelopeWeaponCardId = 2002;
    GameController::OverwriteEnvelopeRoomCardId = 3101;
    Harness::StartMatch({.hasTutorial = true});
    AwaitLesson("Goal");
    // However long the first lesson stays unread, the match must not leave its setup.
    Stage::Run(30);
    EXPECT_EQ(Match().State(), GameController::PhaseState::GameSetup);
    Read("Goal");
    Read("ChooseMurderCards");
    Read("DealingCards");
    Read("DiceInstructions");
    FollowHand("Dice");
    EXPECT_FALSE(Hands().IsBusy());

    // The first roll always reaches a room.
    Read("MovePawnInstructions");
    TapRoom(TheBoard().GetHighlightedRooms().at(0)->RoomId());
    Read("Suggestions");
    FollowHand("Suggest");
    EXPECT_FALSE(Hands().IsBusy());
    Press("SelectSuggestionUI/SubPanel/Panel/Header/Close");
    // The list was closed without a pick, so this also shows that the choice can still be made
    // after the hand has gone.
    Suggest(1001, 2001);
    FollowHand("Show");
    Press(kContinue);
    Read("ZareSheet");
    EXPECT_TRUE(Match().zareSheetController()->IsOpen());
    // A drag to the right, from 35% to 98% of the width at half height, pushes the notebook shut.
    Stage::Drag(Screen::Size() * Vec2(0.35f, 0.5f), Screen::Size() * Vec2(0.98f, 0.5f));
    Stage::Run(0.5f);
    EXPECT_FALSE(Match().zareSheetController()->IsOpen());
    Press(kContinue);
    Press("EndTurn");

    // The lessons about rooms depend on where the opponents leave the pawn.
    PlayForHumanUntil([] { return Lessons().IsBusy(); });
    EXPECT_THAT(Lesson(), testing::AnyOf("MovingToNewRooms", "BeingMoved"));
    Read(Lesson());
    Roll(1, 1);
    // Arms the Move card from the hint menu and then taps the solution's room, so that the
    // suggestion can be made there regardless of the roll.
    const auto shortcut = [&] {
        PressInMenu("Move");
        AwaitCard("Move", CardState::Armed_WaitingToConsume);
        TapRoom(Solution(Room));
    };
    shortcut();
    // All three cards are in the envelope, so nobody can show one, which is what brings the lesson
    // on unanswered suggestions.
    Suggest(Solution(Character), Solution(Weapon));
    Press(kContinue);
    Read("UnansweredSuggestion");
    Press(kContinue);

    Press("InitiateAccusationUI/Accuse");
    Await("AccusationBanner");
    Await("CardRow");
    for (const DravikCardCategory category : {Character, Weapon, Room})
        Pick(Solution(category));
    Press("SelectAccusationUI/MainPanel/Confirm");
    FollowHand("Accuse");
    EXPECT_FALSE(Hands().IsBusy());
    Stage::Run(2);
    Press("EnvelopeLocator/WeaponCard");
    Stage::Run(2);
    Press("EnvelopeLocator/RoomCard");
    Await("RevealAccusationUI/Verdict");

    // No lesson on hint cards belongs in a first match.
    EXPECT_FALSE(Lessons().HintFTUEPlayed("BoosterMoveIntroInstructions") ||
                 Lessons().HintFTUEPlayed("BoosterPeekIntroInstructions"));
}

TEST_F(Tutorial, TheLessonsOfATurnsStartComeOneATurn) {
    // UnansweredSuggestion has to be unseen as well: whoever has had that lesson is not given
    // AllOptionsEliminated.
    BeginSecondMatch({"BeingMoved", "SecretPassages", "AllOptionsEliminated", "UnansweredSuggestion"});
    const auto& rooms = TheBoard().GetAllRooms();
    const int passageRoom =
        (*std::ranges::find_if(rooms, [](const auto& room) { return room->HasSecretPassage(); }))->RoomId();
    // Ticks off the opponents' cards in the human's notebook, which leaves only the human's own
    // cards and the solution.
    for (const int playerId : {2, 3})
        for (const int cardId : data.GetPlayerHand(playerId))
            Match().zareSheetController()->OnGameInformationAdded(playerId, kHuman, cardId, true);

    for (const char* lesson : {"BeingMoved", "SecretPassages", "AllOptionsEliminated"}) {
        // Waiting for player 3 first makes sure that the human's turn found next is a new one, not
        // the turn in which the last lesson was read.
        PlayForHumanUntil([this] { return data.GetAsInt("CurrentPlayerId") == 3; });
        PlayForHumanUntil([&] {
            if (data.GetAsInt("CurrentPlayerId") == kHuman)
                return true;
            // Runs between the human's turns and sets the scene for the lessons: the pawn stands
            // in a room with a passage where no suggestion of the human's is on record. The pawn
            // is moved only if it is elsewhere, and the final false keeps the match playing.
            if (data.GetRoomOfCharacterByPlayerId(kHuman) != passageRoom)
                TheBoard().TeleportCharacterToRoom(data.GetCharacterOfPlayer(kHuman), passageRoom);
            data.SetRoomOfCharacter(data.GetCharacterOfPlayer(kHuman), passageRoom);
            data.SetRoomPlayerMadeSuggestion(kHuman, 0);
            return false;
        });
        Read(lesson);
        // One lesson a turn: the others are still unseen but must not follow in this one.
        EXPECT_EQ(Lesson(), "");
    }
}

TEST_F(Tutorial, ASecondMatchGivesAndTeachesTheShortcut) {
    BeginSecondMatch({"BoosterMoveIntroInstructions", "BoosterMoveMainInstructions"});
    Roll(1, 1);
    // A room that the low roll leaves unlit, so only the shortcut can lead there.
    const int room = UnlitRoom();
    AwaitLesson("BoosterMoveIntroInstructions");
    // The lesson brings a card with it. Playing that card takes the count back to kWelcomeCards at
    // the end.
    EXPECT_EQ(HintCards(), kWelcomeCards + 1);
    // A tap on the board must not get past the lesson while it is showing.
    TapRoom(room);
    EXPECT_TRUE(Lessons().IsBusy());

    Press("Bar/Hints");
    AwaitLesson("BoosterMoveMainInstructions");
    Stage::Tap(Button("Move").Self());
    AwaitCard("Move", CardState::Armed_WaitingToConsume);
    EXPECT_FALSE(Lessons().IsBusy() || Hands().IsBusy());
    TapRoom(room);
    Await(ActionType::SelectSuggestion);
    EXPECT_EQ(HintCards(), kWelcomeCards);
}

TEST_F(Tutorial, ASecondMatchGivesAPeekWhichMayBeKeptForLater) {
    BeginSecondMatch({"BoosterPeekIntroInstructions", "BoosterPeekMainInstructions"});
    PlayForHumanUntil(
        [this] { return data.GetAsInt("Turn") >= 3 && Harness::LocalAction(ActionType::SelectSuggestion); });
    Suggest(1001, 2001);
    Await("RevealSuggestionCardUI/Background");
    // The suggestion may go unanswered, and then there is no card to turn before Continue.
    if (IsShown("RevealButton"))
        Press("RevealButton");
    Press(kContinue);
    AwaitLesson("BoosterPeekIntroInstructions");
    Press("Bar/Hints");
    AwaitLesson("BoosterPeekMainInstructions");
    // Declining the lesson must not use up the card, so the extra one is still counted at the end.
    Press("BoosterPeekMainInstructions/Panel/Options/NoThanks");
    Press("Bar/Hints");
    Press(kContinue);
    Await(ActionType::EndTurn);
    EXPECT_EQ(HintCards(), kWelcomeCards + 1);
}

TEST_F(Tutorial, ALessonOnAHintCardWaitsUntilTheCardCanBePlayed) {
    BeginSecondMatch({"BoosterPeekIntroInstructions", "BoosterPeekMainInstructions"});
    Booster& peek = *MainController::BoosterController()->GetBoosterById(kPeekBoosterId);
    // From the human's next turn after `turn` on, perhaps with a peek played in it first.
    const auto suggestAfter = [&](int turn, bool peeks) {
        PlayForHumanUntil([&] {
            return data.GetAsInt("Turn") > turn &&
                   data.GetAsInt("CurrentPlayerId") == Harness::Detective::LocalPlayer();
        });
        peek.SetWasUsedThisRound(peeks);
        PlayForHumanUntil([] { return static_cast<bool>(Harness::LocalAction(ActionType::SelectSuggestion)); });
        Suggest(1001, 2001);
        Await("RevealSuggestionCardUI/Background");
        if (IsShown("RevealButton"))
            Press("RevealButton");
        Press(kContinue);
        return data.GetAsInt("Turn");
    };

    const int putOff = suggestAfter(2, true);
    EXPECT_EQ(Lesson(), "") << "in the turn that would have brought it";
    suggestAfter(putOff, false);
    AwaitLesson("BoosterPeekIntroInstructions");

    peek.SetWasUsedThisRound(true);
    Press("Bar/Hints");
    Stage::Run(1.5f);
    EXPECT_EQ(Lesson(), "") << "Peek is grey";
    Press("Bar/Hints");
    // Changed while the menu is closed, so the lesson has to come from opening it again with the
    // card playable.
    peek.SetWasUsedThisRound(false);
    Press("Bar/Hints");
    AwaitLesson("BoosterPeekMainInstructions");
}

TEST_F(Tutorial, ABlockPlayedInItsLessonGivesContinueBack) {
    BeginSecondMatch({"BoosterWarningMainInstructions", "BoosterBlockingMainInstructions"}, AI::AIType::Hard);
    // Waits for a card being revealed in the turn of a player who already knows the envelope, the
    // moment when a block is worth teaching.
    PlayForHumanUntil([this] {
        return IsShown("RevealSuggestionCardUI/Background") &&
               MainController::Players()->GetPlayerById(data.GetAsInt("CurrentPlayerId"))->EnvelopeCardsKnown();
    });
    Press(kContinue);
    AwaitLesson("BoosterBlockingMainInstructions");
    Stage::Tap(Button("Block").Self());
    Press("Confirmation/Card");
    // No state at all means that the card is no longer there, unlike one that is armed and
    // waiting.
    AwaitCard("Block", std::nullopt);
    EXPECT_EQ(HintCards(), kWelcomeCards);

    Press(kContinue);
    Harness::PlayUntil(ActionType::RollDice);
    // The round has come back to the human's roll and still nobody has won, so the blocked player
    // did not end the match.
    EXPECT_EQ(data.GetAsInt("WinningPlayer"), -1);
}

TEST_F(Tutorial, WithoutTheBackendNoHintCardIsPromised) {
    // Has to come before the match starts, so that the whole match runs without the backend.
    GoOffline();
    BeginSecondMatch({"BoosterMoveIntroInstructions"});
    Roll(1, 1);
    EXPECT_EQ(Lesson(), "");
}

TEST_F(Tutorial, LessonsQueueAndShowOnce) {
    BeginSecondMatch({"BeingMoved", "ZareSheet", "AllOptionsEliminated"});
    Press("NotebookButton");
    EXPECT_TRUE(Lessons().ShowBanner("BeingMoved"));
    // A lesson already waiting is refused, as is an unknown name; a different one is accepted and
    // queued behind the first.
    EXPECT_FALSE(Lessons().ShowBanner("BeingMoved"));
    EXPECT_TRUE(Lessons().ShowBanner("ZareSheet"));
    EXPECT_FALSE(Lessons().ShowBanner("NoSuchLesson"));
    Read("BeingMoved");
    Read("ZareSheet");
    EXPECT_TRUE(Match().zareSheetController()->IsOpen());

    // Whoever was told to accuse after an unanswered suggestion is not told again.
    EXPECT_TRUE(Lessons().ShowBanner("AllOptionsEliminated"));
    EXPECT_FALSE(Lessons().IsBusy());

    MainController::ResetFTUE();
    EXPECT_TRUE(Lessons().ShowBanner("BeingMoved"));
}

TEST_F(Tutorial, EachLessonCanBeTappedAwayAndThoseOnAHintCardPointAtItsButton) {
    BeginSecondMatch({});
    Harness::RunUntil(Harness::Detective::MayThrow, "the dice");
    const std::map<std::string, int> pointedAt{{"BoosterMoveMainInstructions", kMoveRoomBoosterId},
                                               {"BoosterPeekMainInstructions", kPeekBoosterId},
                                               {"BoosterWarningMainInstructions", kWarningBoosterId},
                                               {"BoosterBlockingMainInstructions", kAccuseBoosterId}};
    for (const std::string& lesson : AllLessons()) {
        SCOPED_TRACE(lesson);
        // Without the reset, ShowBanner would have nothing to show, since this match starts with
        // every lesson seen.
        Lessons().ResetFTUE(false);
        ASSERT_TRUE(Lessons().ShowBanner(lesson));
        if (pointedAt.contains(lesson)) {
            EXPECT_EQ(Lessons().Self().FindInChildren<UI::BoosterUI>()->GetBoosterId(), pointedAt.at(lesson));
        }
        // Lessons on hint cards are left through their NoThanks button, the others by tapping
        // through the pages.
        if (lesson.starts_with("Booster"))
            Harness::TapButton(lesson + "/Panel/Options/NoThanks");
        else
            Read(lesson);
        EXPECT_FALSE(Lessons().IsBusy());
    }
}

TEST_F(Tutorial, AHandComesBackOnlyAfterItsInterval) {
    BeginSecondMatch({"FH_Show", "FH_Accuse"});
    // Sets the calendar to a fixed day plus the given time and asks for the hand again. Hiding it
    // first means that the result speaks for this request and not for a hand left over from the
    // last.
    const auto isShownAfter = [](const char* hand, std::chrono::minutes time) {
        Time::PinCalendar(std::chrono::sys_days(2030y / 1 / 1) + time);
        Hands().HideFTUEHand();
        Hands().ShowFTUEHand(hand);
        return Hands().IsBusy();
    };
    constexpr auto kWeek = 7 * 24h;
    EXPECT_TRUE(isShownAfter("FH_Show", 0min));
    // The stored time is compared as exact text, so a change in how it is written would show up
    // here.
    EXPECT_EQ(Prefs().GetString("FH_Show_T"), "-8583081508854775808");
    // A week is 10080 minutes: at 10079 the hand stays away, at 10081 it returns and the interval
    // starts anew.
    EXPECT_FALSE(isShownAfter("FH_Show", kWeek - 1min));
    EXPECT_TRUE(isShownAfter("FH_Show", kWeek + 1min));
    Prefs().SetString("FH_Show_T", "damaged");
    // Only a minute has passed since the last showing, so the hand comes back solely because the
    // stored time can't be read and counts as none.
    EXPECT_TRUE(isShownAfter("FH_Show", kWeek + 2min));

    EXPECT_TRUE(isShownAfter("FH_Accuse", 0min));
    // This hand has no weekly return: even 100 weeks later it stays away.
    EXPECT_FALSE(isShownAfter("FH_Accuse", 100 * kWeek));
}

TEST_F(Tutorial, ATableOfComputersNeitherWaitsForLessonsNorUsesThemUp) {
    Harness::StartMatch({.seats = {AI::AIType::Hard, AI::AIType::Hard, AI::AIType::Hard}, .hasTutorial = true});
    // A lesson waiting for a tap would keep the match from finishing, as no human is there to give
    // one.
    EXPECT_TRUE(Harness::PlayOut().isFinished);
    // The keys must not even exist, so that the lessons remain for the first match a human plays.
    EXPECT_FALSE(Prefs().HasKey("Goal") || Prefs().HasKey("DiceInstructions") || Prefs().HasKey("FH_Dice"));
}

TEST_F(Tutorial, EveryPageFitsItsBannerInEveryLanguage) {
    Harness::StartMatch();
    MainController::ResetFTUE();
    const std::vector<std::string> lessons = AllLessons();
    // Guards the loops below: if banners were no longer found, there would be fewer texts to check
    // and the test could pass without having looked at them.
    ASSERT_EQ(lessons.size(), 18);

    for (const Localisation::Language& language : Localisation::Languages()) {
        Localisation::SetLanguageCode(language.code);
        for (const std::string& lesson : lessons) {
            Lessons().ResetFTUE(false);
            ASSERT_TRUE(Lessons().ShowBanner(lesson));
            // Turns the pages until the lesson closes. The frame run for each page lets its text
            // be laid out before it is measured.
            for (; Lessons().IsBusy(); Lessons().OnNoThanks()) {
                Stage::Step();
                for (const Ref<Text>& text : Lessons().Self().FindAllInChildren<Text>())
                    EXPECT_FALSE(text->Overflows() || text->GetText().starts_with("Tutorial/")) << text->GetText();
            }
        }
    }
}

} // namespace
} // namespace KVB::Dravik
