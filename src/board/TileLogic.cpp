/*
 * Ties a door tile to the room whose id is the tile's subtype. Initialise has to succeed first,
 * because the other methods use m_Room and m_Owner unchecked.
 */
#include "board/TileLogic.h"

#include "board/BoardController.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(NullTileLogic);
REGISTER_TYPE(RoomTileLogic);

bool RoomTileLogic::Initialise(BoardTile& tile) {
    const Ref<BoardController> board = MainController::InGameBoardController();
    if (!board)
        return false;

    m_Owner = &tile;
    m_Room = board->GetRoom(tile.SubType());
    if (!m_Room)
        throw std::logic_error(fmt::format("[RoomTileLogic] Cannot find room by id [{}] for tile {}!", tile.SubType(),
                                           tile.Location().ToString()));
    m_Room->SetInteractionListener(this);
    m_Room->AddDoor(tile.Location());
    return true;
}

void RoomTileLogic::OnPawnEntered(int pawnId) {
    MainController::InGameBoardController()->PawnEnteredDoorToRoom(pawnId, m_Room);
}

// The room's id is ignored: a press on the room counts as a press on this door's own tile.
void RoomTileLogic::OnRoomPressed(int) {
    MainController::InGameBoardController()->OnBoardTilePressed(m_Owner->Location());
}

} // namespace KVB::Dravik::Board
