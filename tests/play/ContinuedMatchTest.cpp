/*
 * Leaves running matches at many points, continues them from their saves, and checks that the
 * table is the same or that a save which contradicts itself is dropped. A listener on each turn's
 * start takes a snapshot of the table, which stands for what the save should hold; after leaving,
 * the snapshot is cleared and the continued match fills it anew for comparison. The tests of bad
 * saves instead read a sound save, alter one part, write it back and go through the menu's
 * Continue button. Since a dropped save is gone, they need a new match for each alteration.
 */
#include "ai/AIPlayer.h"
#include "board/BoardController.h"
#include "board/pawns/Pawn.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "harness/Detective.h"
#include "harness/Menus.h"
#include "kit/ui/MessageBox.h"
#include "play/SoundMatch.h"
#include "shell/SaveManager.h"
#include "shell/SavedMatch.h"
#include "ui/HintMatch.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/CardToSelectUI.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik {
namespace {

namespace Detective = Harness::Detective;
using enum AI::AIType;

/// What the players know and where they stand, taken from the running match and not from its save.
struct Table {
    static Table Now() {
        const GameDatabase data;
        Table table{.notes = MainController::GameController()->zareSheetController()->GetZareSheetData()};
        // The envelope comes first, then one hand per player in playing order, so a changed order
        // of players counts as a difference too.
        table.cards.push_back(data.GetMurderEnvelope());
        for (const int playerId : data.GetPlayerSequence()) {
            table.cards.push_back(data.GetPlayerHand(playerId));
            table.lastRooms.push_back(data.GetRoomPlayerMadeSuggestion(playerId));
            // The cast yields nothing for a human seat, so knowledge has entries for computer
            // players alone, while cards and lastRooms cover everybody.
            if (const auto opponent = MainController::Players()->GetPlayerById(playerId).As<AIPlayer>())
                table.knowledge.emplace_back(opponent->ZareSheet().GetAIMatrix(),
                                             opponent->ZareSheet().GetAIPossibleSets());
        }
        // A pawn in a room is noted by the room's id, and only a pawn outside by its tile. Where
        // exactly it stands within a room is thus not compared.
        for (const auto& pawn : Scenes::FindAll<Board::Pawn>())
            table.pawns[pawn->PawnId()] =
                pawn->CurrentRoom() ? std::to_string(pawn->CurrentRoom()->RoomId()) : pawn->GridLocation().ToString();
        return table;
    }

    void ExpectSameAs(const Table& before) const {
        EXPECT_EQ(cards, before.cards);
        EXPECT_EQ(pawns, before.pawns);
        EXPECT_EQ(lastRooms, before.lastRooms);
        EXPECT_TRUE(notes == before.notes);
        EXPECT_TRUE(knowledge == before.knowledge);
    }

    std::vector<std::vector<int>> cards;
    std::map<int, std::string> pawns;
    std::vector<int> lastRooms;
    ZareSheetData notes;
    std::vector<std::pair<AI::AIMatrix, std::vector<AI::PossibleCardSet>>> knowledge;
};

class Continued : public HintMatch {
protected:
    Continued() {
        // Each turn's start overwrites the snapshot, so a test that wants a particular turn must
        // empty turnStart first and then wait for it to fill.
        Bus().RegisterListener("OnStartNextTurn", {this, [this] { turnStart = Table::Now(); }});
    }

    int CurrentPlayer() const { return data.GetAsInt("CurrentPlayerId"); }

    // The check for a shown button comes first, as the widget is looked up only when it is there.
    // The card counts as seen once the button has one set.
    static bool HasTurnedAShownCard() {
        return Harness::IsShown("RevealButton") &&
               Harness::Widget("RevealButton").FindInChildren<CardToSelectUI>()->Card();
    }

    /// Returns the table with which the continued match begins.
    Table LeaveAndContinue() {
        // The snapshot is cleared between leaving and continuing, so that the wait can be met only
        // by the continued match. Taking it with exchange leaves turnStart empty again, ready for
        // a caller's next wait.
        Harness::LeaveMatch();
        turnStart.reset();
        Harness::ContinueMatch();
        Harness::RunUntil([this] { return turnStart.has_value(); }, "the continued turn");
        return *std::exchange(turnStart, std::nullopt);
    }

    /// The save of a match that was left at its first roll of the dice.
    static SavedMatch LeftAtTheFirstRoll() {
        Harness::StartMatch();
        Harness::PlayUntil(ActionType::RollDice);
        Harness::LeaveMatch();
        return SavedMatch::Read();
    }

    /// Tries to continue a save that must be dropped, with a message.
    static void ExpectDropped(const SavedMatch& match) {
        // The order matters: the save must be written before the menu opens and Continue is
        // tapped. The message has to appear and the menu has to be showing again before the save
        // is checked; the last tap closes the message, so that it does not stand in the way of the
        // next case.
        match.Write();
        Harness::OpenMainMenu();
        Harness::TapButton("PlayButtons/Continue");
        Harness::Await("Generic");
        Harness::RunUntil([] { return MainController::IsShowing(MainController::kFrontEndScene); }, "the menu");
        EXPECT_FALSE(MainController::SaveManager()->DoesSaveExist());
        Harness::TapButton(Harness::Widget("Generic").FindInChildren<KVB::UI::MessageBoxButton>()->Self());
    }

    /// The table at the last save of a turn, until it is taken.
    std::optional<Table> turnStart;
};

TEST_F(Continued, FromEverySaveWithTheSameTableAndTheRightPlayer) {
    Harness::StartMatch({"observatory", {Harness::kHuman, Easy, Easy, Easy}, 13});
    Harness::SkipIntro();
    int shownCards = 0;
    for (int saves = 0; saves < 12 && !HasFailure(); ++saves) {
        // Two events end the wait: the start of a turn, which fills turnStart, or a card turned
        // over by the human player. LeaveAndContinue empties turnStart, so each round has to reach
        // a new event.
        Detective::PlayUntil([this] { return turnStart || HasTurnedAShownCard(); }, "a save");
        SCOPED_TRACE(fmt::format("turn {}", data.GetAsInt("Turn")));
        // A turn is played again from its start, but one in which a card was seen is over.
        const Table before = turnStart.value_or(Table::Now());
        // After a turn's start the same player must be up again; after a seen card it must be the
        // one who follows the human.
        const int next = turnStart ? CurrentPlayer() : kHuman + 1;
        shownCards += !turnStart;

        LeaveAndContinue().ExpectSameAs(before);
        EXPECT_EQ(CurrentPlayer(), next);
    }
    // Without this, the loop could pass on turn starts alone and never try the seen card.
    EXPECT_GT(shownCards, 0);
    EXPECT_TRUE(Harness::PlayOut(ExpectSoundMatch).isFinished);
}

TEST_F(Continued, FromTheMiddleOfEachLessonWithTheNextOne) {
    const Harness::MatchSetup newcomer{.hasTutorial = true};
    Harness::StartMatch(newcomer);
    std::vector<std::string> lessons;
    while (lessons.size() < 7) {
        Harness::SkipIntro();
        Detective::PlayUntil([] { return Match().FTUEController()->IsBusy(); }, "a lesson");
        lessons.push_back(Lesson());

        // Nothing is saved before the first turn.
        ASSERT_EQ(MainController::SaveManager()->DoesSaveExist(), lessons.size() > 3);
        if (lessons.size() > 3)
            LeaveAndContinue();
        else
            Harness::StartMatch(newcomer);
    }
    // Seven different names in this order also show that a lesson broken off in the middle is not
    // given again, neither in a new match nor in a continued one.
    EXPECT_THAT(lessons, testing::ElementsAre("Goal", "ChooseMurderCards", "DealingCards", "DiceInstructions",
                                              "MovePawnInstructions", "Suggestions", "ZareSheet"));
    EXPECT_FALSE(Match().zareSheetController()->IsOpen());
    Detective::PlayUntilShown("InitiateAccusationUI");
}

TEST_F(Continued, WithWhatHintCardsHaveBoughtAndWithoutACardThatWasOnlyArmed) {
    Harness::StartMatch();
    Harness::PlayUntil(ActionType::RollDice);
    Stage::Run(1.5f);
    const ZareSheetData unpeeked = Table::Now().notes;
    PressInMenu("Peek");
    AwaitCard("Peek", CardState::Armed_WaitingToConsume);
    TapOpponent(2);
    Harness::TapButton("Confirmation/Card");
    AwaitCard("Peek", std::nullopt);
    // If the peek had taught nothing, comparing the notes later would prove nothing about it.
    ASSERT_FALSE(Table::Now().notes == unpeeked);

    Roll(1, 1);
    const int room = UnlitRoom();
    PressInMenu("Move");
    AwaitCard("Move", CardState::Armed_WaitingToConsume);
    TapRoom(room);
    // The snapshot held so far is from before the cards were played. Emptying it makes the wait
    // run on to the next turn, whose table includes both the peeked note and the new room.
    turnStart.reset();
    Detective::PlayUntil([this] { return turnStart.has_value(); }, "the next turn");
    const Table before = *turnStart;

    // This card is armed after the snapshot and never confirmed, so the continued table must equal
    // the one from before it.
    PressInMenu("Block");
    AwaitCard("Block", CardState::Armed_WaitingForConfirmation);
    LeaveAndContinue().ExpectSameAs(before);
    EXPECT_EQ(data.GetRoomOfCharacterByPlayerId(kHuman), room);
    // Peek and Move are spent, and Block is not: two cards fewer than at the welcome, not three.
    EXPECT_EQ(HintCards(), kWelcomeCards - 2);
    EXPECT_FALSE(Match().IsEnginePaused() || Button("Block").CardState());
    Detective::PlayUntil(Detective::MayThrow, "the next own turn");
    EXPECT_TRUE(Button("Peek").IsPlayable() && Button("Block").IsPlayable());
}

TEST_F(Continued, NotFromASaveThatDoesNotFitItsBoard) {
    using Damage = void (*)(SavedMatch&);
    // The last case keeps the envelope's cards and changes only their order, so a check of which
    // cards are there would not notice it.
    const Damage damages[] = {
        [](SavedMatch& match) { match.boardId = "5002"; },
        [](SavedMatch& match) { match.gameData["CharacterRoom2"] = 3201; },
        [](SavedMatch& match) { match.gameData["CharacterLocation2"] = TileLocation(500, 500); },
        [](SavedMatch& match) { std::ranges::reverse(std::get<std::vector<int>>(match.gameData["MurderCards"])); },
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(&damage - damages);
        // ExpectDropped leaves no save behind, so every case begins with a match of its own.
        SavedMatch match = LeftAtTheFirstRoll();
        damage(match);
        ExpectDropped(match);
    }
}

TEST_F(Continued, NotFromASaveWithTwoPawnsOnOneTile) {
    Harness::StartMatch();
    Harness::PlayUntil(ActionType::RollDice);
    // A corridor tile, where any one pawn may stand.
    TileLocation corridor = TileLocation::Invalid;
    // Both loops test the result, so the search stops at the first free tile. It has to run before
    // the match is left, while its board can still be asked.
    for (int x = 0; x < 64 && !corridor.IsValid(); ++x)
        for (int y = 0; y < 64 && !corridor.IsValid(); ++y)
            if (const auto tile = MainController::InGameBoardController()->GetBoardTile({x, y});
                tile && tile->Type() == TileType::Free && !tile->IsOccupied())
                corridor = {x, y};
    Harness::LeaveMatch();
    ASSERT_TRUE(corridor.IsValid());
    // One pawn on the tile is the counter-check: it must continue, which shows that the tile
    // itself is acceptable and that sharing it is what gets the save dropped. It also has to go
    // first, because the case with two pawns removes the save that each round reads.
    for (const int pawns : {1, 2}) {
        SCOPED_TRACE(pawns);
        SavedMatch match = SavedMatch::Read();
        for (int pawn = 1; pawn <= pawns; ++pawn) {
            // Room 0 puts the pawn in no room, so that its tile is what counts.
            match.gameData[GameDatabase::KeyFor("CharacterRoom", pawn)] = 0;
            match.gameData[GameDatabase::KeyFor("CharacterLocation", pawn)] = corridor;
        }
        if (pawns == 2) {
            ExpectDropped(match);
        } else {
            match.Write();
            Harness::ContinueMatch();
            Harness::LeaveMatch();
        }
    }
}

TEST_F(Continued, NotFromASaveWithAnEntryOfAnotherMatchOfTheSameLineUp) {
    using Swap = void (*)(SavedMatch&, const SavedMatch&);
    // Each swapped part comes from a real match and is sound in itself; only its disagreement with
    // the rest can give it away.
    const Swap swaps[] = {
        [](SavedMatch& match, const SavedMatch& other) { match.gameData = other.gameData; },
        [](SavedMatch& match, const SavedMatch& other) { match.aiMatrices = other.aiMatrices; },
        [](SavedMatch& match, const SavedMatch& other) { match.zareSheet = other.zareSheet; },
    };
    const SavedMatch other = LeftAtTheFirstRoll();
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(&swap - swaps);
        // Now and then chance deals the same envelope twice.
        SavedMatch match = LeftAtTheFirstRoll();
        // Deals up to three more times while the envelopes are equal. The assertion below then
        // stops the test if they still are, since the swap needs two different deals.
        for (int deal = 0; deal < 3 && match.gameData.at("MurderCards") == other.gameData.at("MurderCards"); ++deal)
            match = LeftAtTheFirstRoll();
        ASSERT_NE(match.gameData.at("MurderCards"), other.gameData.at("MurderCards"));
        swap(match, other);
        ExpectDropped(match);
    }
}

} // namespace
} // namespace KVB::Dravik
