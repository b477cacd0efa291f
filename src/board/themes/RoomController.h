#pragma once

#include "board/themes/DravikRoomMetaData.h"

namespace KVB::Dravik {

class RoomLabelController;

/// Finds the content of the active board's rooms.
class RoomController final : public Component {
public:
    static void Describe(Fields<RoomController>& fields);

    void InitialiseRooms();
    /// None for a card that is no room of this board.
    std::shared_ptr<DravikRoomMetaData> GetRoomFromCardId(int cardId) const;
    /// From a room's `m_Id`; -1 where there is none.
    int GetCardIdFromRoom(int roomId) const;

    Ref<RoomLabelController> m_RoomLabelController;

private:
    void OnCreated() override { InitialiseRooms(); }

    std::vector<std::shared_ptr<DravikRoomMetaData>> m_roomMetaData;
};

} // namespace KVB::Dravik
