/*
 * Keeps the active board's room list and searches it by card id or by the room's own id.
 * InitialiseRooms fills the list, at creation for the first time.
 */
#include "board/themes/RoomController.h"

#include "board/themes/BoardModelContainer.h"
#include "board/visuals/RoomLabelController.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

REGISTER_TYPE(RoomController);

void RoomController::Describe(Fields<RoomController>& fields) {
    fields.Add("m_RoomLabelController", &RoomController::m_RoomLabelController);
}

// Needs an active board, which is dereferenced untested. The list is a copy, so a board selected
// later shows up here after another call.
void RoomController::InitialiseRooms() {
    m_roomMetaData = MainController::BoardsMetaData()->ActiveBoard()->m_Rooms;
}

std::shared_ptr<DravikRoomMetaData> RoomController::GetRoomFromCardId(int cardId) const {
    const auto found = std::ranges::find(m_roomMetaData, cardId, &DravikRoomMetaData::m_RoomId);
    return found == m_roomMetaData.end() ? nullptr : *found;
}

int RoomController::GetCardIdFromRoom(int roomId) const {
    const auto found = std::ranges::find(m_roomMetaData, roomId, &DravikRoomMetaData::m_Id);
    return found == m_roomMetaData.end() ? -1 : (*found)->m_RoomId;
}

} // namespace KVB::Dravik
