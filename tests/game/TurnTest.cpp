/*
 * Plays whole matches through the real controllers and checks what each player is offered, what
 * the shared game store records and when play moves on. A test seats players with StartMatch, lets
 * the harness play for the human up to a given step, then sends a request or a UI event and waits
 * for the outcome. Switches that force rare situations, such as a blocked start or an immediate
 * accusation, are static and are set before the match starts. The last tests check the debug
 * views, the spinner, the intro, a player on its own and the phase timer.
 */
#include "ai/Config.h"
#include "board/BoardController.h"
#include "board/cameras/CameraController.h"
#include "board/dice/DiceController.h"
#include "board/pawns/Pawn.h"
#include "engine/debug/Console.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Window.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/PhaseTimer.h"
#include "game/PlayerController.h"
#include "game/SuggestionRespondedEvent.h"
#include "game/boosters/BoosterController.h"
#include "game/boosters/BoosterKinds.h"
#include "harness/Match.h"
#include "kit/Extensions.h"
#include "online/analytics/PlatformAnalytics.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik {
namespace {

using namespace testing;
using namespace Harness;
using enum ActionType;
using enum AI::AIType;

// Fixture for tests that play a match. It is an Owner so that it can register listeners on the
// event bus under its own name. Exceptions that reach the log are collected during the test and
// make it fail at the end, even if the play itself went on.
class Turn : public Test, public Owner {
protected:
    void TearDown() override {
        // These switches are static and outlive the match, so without this the next test would
        // start blocked, skip suggestions or force an accusation.
        GameController::IsStartInBlockedConfiguration = GameController::IsSkipSuggestion = false;
        AI::Config::ForceAccusationNextTurn = false;
        EXPECT_THAT(exceptions.lines, IsEmpty());
    }

    static GameController& Match() { return *MainController::GameController(); }
    static Board::BoardController& TheBoard() { return *MainController::InGameBoardController(); }

    // The types keep the order in which the game offers them, which the ElementsAre checks rely
    // on.
    static std::vector<ActionType> Offers(int playerId = 1) {
        std::vector<ActionType> types;
        std::ranges::transform(Match().GetAvailableActions(playerId), std::back_inserter(types),
                               &ActionDesc::actionType);
        return types;
    }

    /// Makes the human's first roll come up as these faces.
    static void Roll(int d1, int d2) {
        PlayUntil(RollDice);
        // Being offered the roll is not enough: the dice have to be prepared before faces can be
        // given to them.
        RunUntil([] { return TheBoard().Dice()->IsPrepared(); }, "the dice");
        GameController::DiceRoll(d1, d2);
        PlayUntil(MovePawn);
        Stage::Step(2);
    }

    static void Await(ActionType type) {
        RunUntil([type] { return static_cast<bool>(LocalAction(type)); }, EnumName(type));
    }

    /// Opens the accusation and submits the move, as its screens do.
    static void Accuse(const Rules::SelectAccusationMove& move) {
        Bus().SendEvent("OnInitiateAccusation");
        // The accusation is opened first and the cards are sent once that step is running, because
        // it is the step that takes the submission.
        Await(SelectAccusationCards);
        Bus().SendEvent("OnSubmitAccusationMove", move);
    }

    /// Plays for the human until that player is offered that step.
    void PlayUntilOffered(int playerId, ActionType type) const {
        // The turn counter must be above 0 as well, so an offer made before the first turn does
        // not count.
        const auto isOffered = [&] { return data.GetAsInt("Turn") > 0 && Utils::Contains(Offers(playerId), type); };
        // The comma operator plays the human's moves on each poll and then returns the check
        // alone.
        RunUntil([&] { return PlayForHuman(), isOffered(); }, EnumName(type), 900);
    }

    // Works on the same store as the match: what a test writes here the match reads, and what the
    // match records can be read back.
    GameDatabase data;
    Stage::LogRecorder exceptions{LogType::Exception};
};

TEST_F(Turn, TheDealPutsEveryCardInOnePlaceBeginningWithTheHuman) {
    std::vector<std::string> heard;
    Boot();
    // GameContinued is listened to as well although it must not come: a fresh match that sent it
    // would add a fifth entry to the list below.
    for (const char* name : {"IntroFinished", "MoveInHUD", "CardsDealt", "GameStarted", "GameContinued"})
        Bus().RegisterListener(name, {this, [&heard, name] { heard.push_back(name); }});
    StartMatch({"manor", {Easy, Easy, Hard, kHuman}});
    PlayUntil(RollDice);
    EXPECT_THAT(heard, ElementsAre("IntroFinished", "MoveInHUD", "CardsDealt", "GameStarted"));
    // The human sits in the fourth seat but begins, and the others follow in seat order.
    EXPECT_THAT(data.GetPlayerSequence(), ElementsAre(4, 1, 2, 3));
    EXPECT_EQ(data.GetAsInt("Turn"), 1);

    std::vector<int> cards = data.GetMurderEnvelope();
    // The envelope holds weapon, suspect and room in this order, and the accusation tests below
    // index it accordingly.
    EXPECT_TRUE(data.IsWeapon(cards[0]) && data.IsCharacter(cards[1]) && data.IsRoom(cards[2]));
    // The 18 cards left do not divide by four, so the first two in turn order, players 4 and 1,
    // get five and the others four.
    for (const auto& [playerId, size] : {std::pair{4, 5}, {1, 5}, {2, 4}, {3, 4}}) {
        EXPECT_THAT(data.GetPlayerHand(playerId), SizeIs(size));
        std::ranges::copy(data.GetPlayerHand(playerId), std::back_inserter(cards));
    }
    // Three envelope cards and 5 + 5 + 4 + 4 in hands make 21 entries. The set drops repeats, so a
    // card dealt twice would make it too small.
    EXPECT_THAT(std::set(cards.begin(), cards.end()), SizeIs(CardController::NUMBER_CARDS));
    EXPECT_FALSE(Match().cardController()->DrawCardOfType(DravikCardCategory::Room));
}

TEST_F(Turn, AMoveIntoARoomMustBeFollowedByASuggestionThatGoesRoundTheTable) {
    // Easy opponents do not count cards, so their hands can be swapped under them.
    StartMatch({"manor", {kHuman, Easy, Easy, Easy}});
    Roll(6, 9);
    // 6 + 9 would give 15; the sum of 12 shows that a face above 6 is held to 6.
    EXPECT_EQ(data.GetAsInt("DiceSum"), 12);
    EXPECT_THAT(Offers(), ElementsAre(MovePawn));
    EXPECT_THAT(Offers(2), ElementsAre(Idle));

    const auto suggest = PlayUntil(SelectSuggestion);
    EXPECT_THAT(Offers(), ElementsAre(SelectSuggestion));
    const int room = data.GetRoomOfCharacterByPlayerId(1);
    // Player 2 has nothing to show and player 3 holds the suggested weapon, so the round must pass
    // the one, stop at the other and never reach player 4.
    data.SetPlayerHand(2, {});
    data.SetPlayerHand(3, {2003});
    std::vector<std::pair<int, int>> answers;
    Bus().RegisterListener("SuggestionRespondedEvent",
                           {this, [&answers](const Payload& payload) {
                                const auto answer = std::any_cast<Events::SuggestionRespondedEvent>(payload);
                                answers.emplace_back(answer.ResponderPlayerId, answer.RespondedCardId);
                            }});
    // A refused request must leave the step open, or the correct one after it would fail. Once
    // that is accepted, a further request is turned down.
    EXPECT_FALSE(suggest->RequestAction(Rules::SelectSuggestionMove{room + 1, 1006, 2003})) << "another room";
    EXPECT_TRUE(suggest->RequestAction(Rules::SelectSuggestionMove{room, 1006, 2003}));
    EXPECT_FALSE(suggest->RequestAction(Rules::SelectSuggestionMove{room, 1005, 2003})) << "a second request";

    PlayUntil(EndTurn);
    EXPECT_THAT(answers, ElementsAre(Pair(2, kNoCard), Pair(3, 2003)));
    // The suggested suspect is card 1006, which belongs to character 6, and that character must
    // have been brought to the room.
    EXPECT_EQ(data.GetRoomOfCharacterByCharacterId(6), room);
    EXPECT_THAT(Offers(), ElementsAre(InitiateAccusation, EndTurn));
}

TEST_F(Turn, AnAccusationNamesACardOfEachKindAndCanBeTakenBackUntilItIsMade) {
    StartMatch();
    PlayUntil(InitiateAccusation);
    Accuse({.isCancleAccusation = true});
    // Cancelling returns to the choice within the same turn, with both options open again.
    Await(InitiateAccusation);
    EXPECT_THAT(Offers(), ElementsAre(InitiateAccusation, EndTurn));
    EXPECT_EQ(data.GetAsInt("Turn"), 1);

    const int played = GameController::GamesPlayed();
    const std::vector<int> envelope = data.GetMurderEnvelope();
    const int weapon = envelope[0], suspect = envelope[1], room = envelope[2];
    // The first goes as the screen sends a move, with room and weapon swapped; none of them is taken.
    Accuse({weapon, suspect, room});
    // Moves list room, suspect and weapon. Each of these has exactly one slot filled with a card
    // of the wrong kind, so each slot's check is needed to refuse them all.
    for (const Rules::SelectAccusationMove& mixedUp : {Rules::SelectAccusationMove{room, weapon, weapon},
                                                       {room, room, weapon},
                                                       {room, suspect, suspect},
                                                       {suspect, suspect, weapon}})
        EXPECT_FALSE(LocalAction(SelectAccusationCards)->RequestAction(mixedUp));
    // Refused moves must leave no trace in the store.
    EXPECT_EQ(data.GetAsInt("Accuse-Room"), 0);
    Bus().SendEvent("OnSubmitAccusationMove", Rules::SelectAccusationMove{room, suspect, weapon});
    Await(RevealAccusation);
    // The match counts as played from the accusation on, before any verdict is shown.
    EXPECT_EQ(GameController::GamesPlayed(), played + 1);
    EXPECT_EQ(Match().CalculateScore(true), 240);
    EXPECT_EQ(Match().PlayerRank(), 1);
}

TEST_F(Turn, AnAccusationWinsOnlyWithTheRoomTheSuspectAndTheWeaponOfTheEnvelope) {
    using enum DravikCardCategory;
    // In turn the weapon, the suspect and the room of the envelope are swapped for an innocent card, then none is.
    for (const std::optional<DravikCardCategory> wrong : {std::optional(Weapon), {Character}, {Room}, {}}) {
        StartMatch();
        PlayUntil(InitiateAccusation);
        const std::vector<int> envelope = data.GetMurderEnvelope();
        std::vector<int> named = envelope;
        for (int& card : named)
            if (wrong && Match().cardController()->GetMetaDataForId(card)->m_Type == *wrong) {
                const std::vector<int> kind = Match().cardController()->GetDravikCardIdsByCategory(*wrong);
                // The first card of that kind which is not in the envelope, so the guess is wrong
                // in that one kind and right in the others.
                card = *std::ranges::find_if(kind, [&](int other) { return !Utils::Contains(envelope, other); });
            }
        const int wins = Prefs().GetInt("WinCount");
        // The copy is ordered weapon, suspect, room like the envelope, while the move begins with
        // the room; hence the indices run backwards.
        Accuse({named[2], named[1], named[0]});
        Await(RevealAccusation);
        // The verdict waits for this event, which tells the match that the reveal has been shown.
        Bus().SendEvent("FinishedRevealAccusation");
        // A verdict writes the winner's id, or 0 when the accusation was wrong, so waiting for 0
        // or more covers both.
        RunUntil([this] { return data.GetAsInt("WinningPlayer") >= 0; }, "the verdict");

        const std::string what(wrong ? EnumName(*wrong) : "none");
        EXPECT_EQ(data.GetAsInt("WinningPlayer"), wrong ? 0 : 1) << what;
        EXPECT_EQ(Utils::Contains(data.GetAsIntArray("LostPlayerIds"), 1), wrong.has_value()) << what;
        // The negated optional adds 1 when no card was swapped and 0 otherwise.
        EXPECT_EQ(Prefs().GetInt("WinCount"), wins + !wrong) << what;
        EXPECT_EQ(Match().PlayerRank(), wrong ? -1 : 1) << what;
        EXPECT_EQ(Match().PlayerScore() > 0, !wrong) << what;
        LeaveMatch();
    }
}

TEST_F(Turn, ABlockedPlayerMayOnlyAccuseOrEndTheTurn) {
    // Written before the match starts to imitate leftovers of an earlier one, which the start must
    // clear.
    data.SetRoomPlayerMadeSuggestion(1, 3101);
    data.SetInt("SuggestionResponseCardId", 2001);
    GameController::IsStartInBlockedConfiguration = true;
    StartMatch();
    PlayUntil(MovementBlocked);
    EXPECT_THAT(Offers(), ElementsAre(MovementBlocked, InitiateAccusation, EndTurn)) << "whatever the last match left";
    EXPECT_EQ(data.GetAsInt("SuggestionResponseCardId"), kNoCard);

    // Three seconds without input must not end the turn: a blocked human has to end it by request.
    Stage::Run(3);
    EXPECT_EQ(data.GetAsInt("Turn"), 1);
    EXPECT_EQ(data.GetAsInt("NumPlayerBlocked"), 1);
    LocalAction(EndTurn)->RequestAction();
    RunUntil([this] { return data.GetAsInt("CurrentPlayerId") == 2; }, "the next turn");
}

TEST_F(Turn, APawnShutInOnACorridorAfterASuggestionStaysPut) {
    GameController::IsStartInBlockedConfiguration = true;
    // The same seat is played first by the human and then by a hard opponent, as each finds its
    // move in its own way.
    for (const Seat seat : {kHuman, Seat(Hard)}) {
        StartMatch({"manor", {seat, Easy, Easy}});
        data.SetRoomPlayerMadeSuggestion(1, 3101);
        // Set to 0 so that the later check for a positive sum proves that the player did roll.
        data.SetInt("DiceSum", 0);
        const TileLocation place = TheBoard().GetPawnOfPlayer(1)->GridLocation();
        if (seat == kHuman) {
            Roll(3, 3);
            Stage::Run(2);
            // Tapping the tile under the pawn is how the human chooses to stay where it is.
            Stage::Tap(
                Vec2(Match().CameraController()->WorldToScreenPoint(TheBoard().GetBoardTile(place)->WorldLocation())));
            Await(EndTurn);
            LocalAction(EndTurn)->RequestAction();
        }
        RunUntil([this] { return data.GetAsInt("Turn") == 2; }, "the next turn");
        EXPECT_GT(data.GetAsInt("DiceSum"), 0);
        EXPECT_EQ(TheBoard().GetPawnOfPlayer(1)->GridLocation(), place);
        // Here start and goal are the same tile. If the move marked the goal and then freed the
        // start, the tile would count as empty with the pawn still on it.
        EXPECT_TRUE(TheBoard().GetBoardTile(place)->IsOccupied());
    }
}

TEST_F(Turn, AnAccusationThatIsBarredHalfwayEndsTheTurn) {
    GameController::IsStartInBlockedConfiguration = AI::Config::ForceAccusationNextTurn = true;
    StartMatch({"manor", {Easy, Easy, Easy, Easy, Easy, kHuman}});

    // A blocked opponent takes up its next step only when its notice has gone, which leaves time for a hint card.
    PlayUntilOffered(1, SelectAccusationCards);
    Stage::Run(1.5f);
    // The card is meant to strike while the opponent has yet to send its accusation; in another
    // state the test would prove nothing.
    ASSERT_EQ(Match().State(), GameController::PhaseState::WaitForPlayersToRequestAction);
    MainController::BoosterController()
        ->GetBoosterById(kAccuseBoosterId)
        .As<AccuseBooster>()
        ->SetBoosterState(AccuseBooster::AccuseBoosterState::Active);

    // The turn must pass on within one more second, and with no winner set, so the barred
    // accusation was dropped and not judged.
    EXPECT_TRUE(Stage::RunUntil([this] { return data.GetAsInt("CurrentPlayerId") == 2; }, 1));
    EXPECT_EQ(data.GetAsInt("WinningPlayer"), -1);
}

TEST_F(Turn, TheCardThatBarsAccusationsBarsOnlyTheOpponents) {
    StartMatch();
    PlayUntil(RollDice);
    const auto block = MainController::BoosterController()->GetBoosterById(kAccuseBoosterId).As<AccuseBooster>();
    block->SetBoosterState(AccuseBooster::AccuseBoosterState::Active);
    // The block is already active here, yet the human must still reach the step that offers an
    // accusation.
    PlayUntil(InitiateAccusation);
    EXPECT_EQ(data.GetAsInt("Turn"), 1) << "the human's own turn";
    EXPECT_THAT(Offers(), ElementsAre(InitiateAccusation, EndTurn));
    EXPECT_FALSE(block->CheckCanAccuse()) << "the others' block lasts";
}

TEST_F(Turn, NoTurnFollowsAnAccusationRightOrWrong) {
    // Made to accuse at once, an easy opponent names the envelope and a custom one guesses.
    AI::Config::ForceAccusationNextTurn = true;
    // Winner 1 is the accusing player, and 0 stands for a wrong accusation.
    for (const auto& [accuser, winner] : {std::pair{Easy, 1}, {Custom, 0}}) {
        StartMatch({"manor", {accuser, Easy, Easy}});
        EXPECT_EQ(PlayOut().winner, winner);
        LeaveMatch();
        // The counter still at 1 shows that no other turn began. A finished match must also leave
        // no save, unlike one that is left halfway.
        EXPECT_EQ(data.GetAsInt("Turn"), 1);
        EXPECT_FALSE(MainController::SaveManager()->DoesSaveExist());
    }
    // This reads the second match, where the guess was wrong. The first was won, so its accuser
    // does not appear a second time.
    EXPECT_THAT(data.GetAsIntArray("LostPlayerIds"), ElementsAre(1));
}

TEST_F(Turn, WithSuggestionsSkippedItEndsWithTheMove) {
    GameController::IsSkipSuggestion = true;
    StartMatch();
    Roll(6, 6);
    // Waiting for the next player's start lets the human's turn run to its end without a
    // suggestion.
    PlayUntilOffered(2, StartTurn);
    EXPECT_TRUE(data.IsPlayerInRoom(1));
    EXPECT_EQ(data.GetAsInt("Phase"), 3);
}

TEST_F(Turn, PlayPassesOverThoseWhoHaveLostAndWaitsWhileTheRulesArePaused) {
    StartMatch();
    const auto endTurn = PlayUntil(EndTurn);
    // With players 2 and 3 out, the turn after player 1's must go straight to player 4.
    data.SetIntArray("LostPlayerIds", {2, 3});
    Match().PauseEngine(true);
    // Requested while the rules are paused, the end of the turn has to be kept: after the pause it
    // takes effect within two frames without being asked for again.
    endTurn->RequestAction();
    Stage::Run(5);
    EXPECT_EQ(data.GetAsInt("CurrentPlayerId"), 1);

    Match().PauseEngine(false);
    Stage::Step(2);
    EXPECT_EQ(data.GetAsInt("CurrentPlayerId"), 4);
    EXPECT_EQ(data.GetAsString("CurrentPlayerColor"), "009E73FF");
}

TEST_F(Turn, AnOpponentTakesItsTimeOnlyWhileAHumanWatches) {
    // How long, in seconds, an opponent should stay on a step with a human at the table and
    // without one.
    struct Step {
        ActionType type;
        double watched, unwatched;
    };
    for (const Seat first : {kHuman, Seat(Easy)}) {
        StartMatch({"manor", {first, Easy, Easy}});
        // Each wait goes on from where the last one ended, so the rows follow an order in which
        // player 2 can meet the steps. Ending a turn takes 2 s in both matches; the other steps
        // are immediate when nobody watches.
        for (const auto& [type, watched, unwatched] :
             {Step{StartTurn, 1, 0}, {SelectSuggestion, 5, 0}, {EndTurn, 2, 2}, {RespondSuggestion, 0.65, 0}}) {
            PlayUntilOffered(2, type);
            const double start = Time::Now();
            RunUntil([&] { return !Utils::Contains(Offers(2), type); }, "its end");
            EXPECT_NEAR(Time::Now() - start, first == kHuman ? watched : unwatched, 0.2) << EnumName(type);
        }
    }
}

TEST_F(Turn, LeavingDuringAnOpponentsRollRestoresTheSpeedOfTime) {
    StartMatch();
    PlayUntil(EndTurn)->RequestAction();
    // Time runs at double speed during an opponent's roll. The scale is global, so leaving at this
    // moment would keep the menus running fast unless it is put back.
    RunUntil([] { return Time::Scale() == 2; }, "the opponent's roll");
    LeaveMatch();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(MainController::SaveManager()->DoesSaveExist());
}

TEST_F(Turn, TheConsoleCanHandTheOpponentsSeatsToTheHuman) {
    StartMatch();
    PlayUntil(EndTurn)->RequestAction();
    Console::Execute("PlayAsAI true");
    RunUntil([this] { return Offers(2) == std::vector{RollDice}; }, "the opponent's roll");
    // Twenty seconds give a computer player ample time to roll; the offer must still be open
    // afterwards.
    Stage::Run(20);
    EXPECT_THAT(Offers(2), ElementsAre(RollDice)) << "nobody throws the dice unasked";
    EXPECT_EQ(Time::Scale(), 1);
    // TearDown does not clear this switch, so the test has to, or later matches would have no
    // computer players.
    AI::Config::IsPureHuman = false;
}

TEST_F(Turn, TheDebugViewsDrawARunningMatch) {
    Window window({.visibility = Window::Visibility::Offscreen, .console = true});
    StartMatch({"manor", {Hard, kHuman, Easy}});
    PlayUntilOffered(3, EndTurn);
    data.SetInt("Debug_IsPlayerDebug", 1);
    bool isDrawn = false;
    // The views are drawn from inside the window's drawing callback. The flag proves that the
    // callback ran, since otherwise the test would pass without drawing anything.
    DebugGui::OnDraw().Add({this, [&isDrawn] {
                                Match().OnDebugWindowGUI();
                                isDrawn = true;
                            }});
    window.Draw();
    EXPECT_TRUE(isDrawn);
}

TEST_F(Turn, TheSpinnerCanGiveTheFirstTurnToAnySeat) {
    StartMatch();
    SkipIntro();
    // The spinner is brought in as soon as the game starts, before the human can be offered a
    // first roll.
    Bus().RegisterListener("GameStarted", {this, [] { Match().InstantiateOnlineSpinner(); }});
    RunUntil([] { return static_cast<bool>(Scenes::Find("CameraCanvas/OnlineSpinner")); }, "the spinner");
    // Seats count from 0 here and player ids from 1, so seat 2 is player 3.
    Match().OnlineSpinnerDecider(2);
    RunUntil([] { return Offers(3) == std::vector{RollDice}; }, "the third seat's roll", 1);
    EXPECT_EQ(data.GetAsInt("Turn"), 1);
}

TEST_F(Turn, ASkippedIntroLeavesTheBoardAsLargeAsAtTheFirstRoll) {
    StartMatch();
    // Three seconds in, the intro is cut off partway, not before it has begun.
    Stage::Run(3);
    SkipIntro();
    // Taken right after the skip: the camera must already have its final view, or the board would
    // change size while the dice are prepared.
    const float lens = Camera::Main()->fieldOfView;
    RunUntil([] { return TheBoard().Dice()->IsPrepared(); }, "the dice");
    EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, lens);
}

TEST_F(Turn, APlayerIgnoresNoticesThatComeOutOfTurn) {
    using enum Player::PlayerState;
    // TearDown looks at exceptions alone, so logged errors need a recorder of their own and do not
    // fail the test by themselves.
    const Stage::LogRecorder errors(LogType::Error);
    HumanPlayer player(1, 1);
    player.NotifyContinueOnPhase(5);
    // The player knows phase 5 from the line above, so this repeat is passed over without an
    // error. Phase 4 is reported as lower, and the result after it has no action to belong to.
    player.NotifyNextPhaseStarted(5);
    player.NotifyNextPhaseStarted(4);
    player.NotifyActionRequestResult(1, true, {});
    EXPECT_EQ(player.State(), WaitForNextPhase);

    // From 5 to 7 a phase is missing, which is reported while the player moves on. Phase 8 then
    // finds it no longer waiting.
    player.NotifyNextPhaseStarted(7);
    EXPECT_EQ(player.State(), GetAvailableActions) << "a gap is reported, but play goes on";
    player.NotifyNextPhaseStarted(8);
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("is lower"), HasSubstr("no valid action"), HasSubstr("missed"),
                                          HasSubstr("not waiting")));
}

TEST_F(Turn, ThePhaseTimerCountsWholeSecondsFromTheFirstStart) {
    Boot();
    const auto timer = Object::Create("Timer")->Add<PhaseTimer>();
    // Two starts of 1.2 s each make 2.4 s, which counts as 2. If the second start reset the timer,
    // it would show 1.
    for (int start = 0; start < 2; ++start) {
        Bus().SendEvent(PhaseTimer::kEvent);
        Stage::Run(1.2f);
    }
    // With the end-turn parameter the same event stops the count, so the 2 s that follow must not
    // be added.
    Bus().SendEvent(PhaseTimer::kEvent, PlatformAnalytics::Parameter::ActionPhaseEndTurn);
    Stage::Run(2);
    EXPECT_EQ(timer->Seconds(), 2);
}

} // namespace
} // namespace KVB::Dravik
