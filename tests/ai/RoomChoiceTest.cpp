/*
 * Asks an easy computer player for the same pawn move many times and compares the set of rooms it
 * picks with an expected one. The fixture starts a match and puts character 2 in a room with a
 * passage. The tests then vary the distance, the permission to stay and what the player knows.
 * They only ask for moves and play none, so the draws share one starting position.
 */
#include "ai/AIPlayer.h"
#include "ai/choice/ActionChoice.h"
#include "board/BoardController.h"
#include "board/pawns/Pawn.h"
#include "game/PlayerController.h"
#include "harness/Match.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <gmock/gmock.h>

namespace KVB::Dravik::AI {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

/// An easy opponent, which wants any room whose card it has not placed, stands in a room with a secret passage.
class RoomChoice : public testing::Test {
protected:
    RoomChoice() {
        Harness::StartMatch({"liner", {Harness::kHuman, AIType::Easy, AIType::Easy}});
        // The board and the database each keep the pawn's place, so both are told.
        TheBoard().TeleportCharacterToRoom(2, kWheelhouse);
        GameDatabase().SetRoomOfCharacter(2, kWheelhouse);
    }

    static Board::BoardController& TheBoard() { return *MainController::InGameBoardController(); }
    static AIPlayer& Opponent() { return *MainController::Players()->GetPlayerById(2).As<AIPlayer>(); }

    /// The rooms that it heads for over many turns; 0 stands for a corridor.
    static std::set<int> Destinations(int distance, bool canStayPut) {
        std::set<int> rooms;
        // One draw shows one choice only. If two rooms were equally likely, 200 draws would miss
        // one with a chance of 2 in 2^200.
        for (int turn = 0; turn < 200; ++turn) {
            const ActionDesc offer{ActionType::MovePawn, 1, Rules::MovePawnInstruction{distance, canStayPut}};
            const auto target = std::get<TileLocation>(Opponent().ActionEvaluator().GetActionMove(offer).Move);
            const auto room = TheBoard().GetRoomOfTile(TheBoard().GetBoardTile(target));
            rooms.insert(room ? room->RoomId() : 0);
        }
        return rooms;
    }

    static constexpr int kWheelhouse = 3201;
    static constexpr int kPlungePool = 3208;
};

TEST_F(RoomChoice, TakesThePassageOrStaysWhateverTheRoll) {
    EXPECT_THAT(Destinations(1, false), ElementsAre(kPlungePool));
    EXPECT_THAT(Destinations(1, true), ElementsAre(kWheelhouse, kPlungePool));

    Opponent().ZareSheet().SetFlag(kPlungePool, 1, AIZareSheetFlag::HasCard);
    EXPECT_THAT(Destinations(1, true), ElementsAre(kWheelhouse));
    EXPECT_THAT(Destinations(1, false), ElementsAre(kPlungePool)) << "a known room is still better than a corridor";
}

TEST_F(RoomChoice, ChoosesAmongTheVeryRoomsThatAHumanWouldBeOffered) {
    for (const int distance : {2, 7, 12}) {
        // Highlights left from distance 2 could otherwise be counted among the rooms for 7.
        TheBoard().ResetRoomHighlights();
        TheBoard().HighlightTilesForPawnMovement(2, distance, true, false);
        EXPECT_THAT(Destinations(distance, false),
                    UnorderedElementsAreArray(Board::RoomExtensions::GetCardIds(TheBoard().GetHighlightedRooms())));
    }
}

} // namespace
} // namespace KVB::Dravik::AI
