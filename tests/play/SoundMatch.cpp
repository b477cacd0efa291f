/*
 * Compares a match in progress with the game database, which is taken as the truth: first the
 * pawns on the board, then the sheet of each computer player. The checks only read, so play can go
 * on afterwards. A fatal assertion leaves just the helper it stands in, so the sheets are still
 * examined after a pawn has failed.
 */
#include "play/SoundMatch.h"

#include "ai/AIPlayer.h"
#include "board/BoardController.h"
#include "board/pawns/Pawn.h"
#include "board/pawns/PawnController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "kit/Extensions.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <gmock/gmock.h>

namespace KVB::Dravik {
namespace {

void ExpectPawnsWhereTheStoreHasThem() {
    const GameDatabase data;
    const auto board = MainController::InGameBoardController();
    for (const auto& pawn : Scenes::FindAll<Board::Pawn>()) {
        SCOPED_TRACE(fmt::format("pawn {} in phase {}", pawn->PawnId(), data.GetAsInt("Phase")));
        const int room = data.GetRoomOfCharacterByCharacterId(pawn->PawnId());
        const TileLocation location = data.GetCharacterLocationByCharacterId(pawn->PawnId());
        ASSERT_FALSE(pawn->IsMoving());
        // A pawn outside any room counts as room 0, to compare with the number from the store.
        ASSERT_EQ(pawn->CurrentRoom() ? pawn->CurrentRoom()->RoomId() : 0, room);
        if (room > 0)
            continue;
        const auto tile = board->GetBoardTile(pawn->GridLocation());
        if (location.IsValid()) {
            ASSERT_EQ(pawn->GridLocation(), location);
            ASSERT_TRUE(tile->IsOccupied());
        } else {
            // With neither a room nor a valid location in the store, the pawn has to be standing
            // on a staircase tile.
            ASSERT_EQ(tile->Type(), TileType::Staircase);
        }
    }
}

void ExpectTrueKnowledge(const AI::AIZareSheet& sheet) {
    const GameDatabase data;
    for (int column = 0; column < sheet.NumPlayers(); ++column) {
        // Column 0 stands for the envelope, the others for players' hands.
        const std::vector<int> held =
            column == 0 ? data.GetMurderEnvelope() : data.GetPlayerHand(sheet.GetPlayerIdOfIndex(column));
        for (int row = 0; row < sheet.NumItems(); ++row) {
            const int card = sheet.GetCardIdOfIndex(row);
            // Only the flag that contradicts the truth is ruled out. For a held card that is
            // NotCard, for another HasCard; a cell with any other flag passes, as not knowing is
            // no error.
            const auto falsehood =
                Utils::Contains(held, card) ? AI::AIZareSheetFlag::NotCard : AI::AIZareSheetFlag::HasCard;
            ASSERT_NE(sheet.GetFlagByIndex(row, column), falsehood)
                << "player " << sheet.Owner().PlayerId() << " about card " << card << " in column " << column;
        }
    }
}

} // namespace

void ExpectSoundMatch() {
    // Callers may come here at each step, and one failure would otherwise be reported again and
    // again.
    if (testing::Test::HasFailure())
        return;
    ExpectPawnsWhereTheStoreHasThem();
    for (const int playerId : MainController::GameSettings().GetPlayerIds())
        if (const auto opponent = MainController::Players()->GetPlayerById(playerId).As<AIPlayer>())
            ExpectTrueKnowledge(opponent->ZareSheet());
}

} // namespace KVB::Dravik
