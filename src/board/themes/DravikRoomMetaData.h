#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

class DravikCardMetaData;

/// What the screens show and play for one room of a board.
class DravikRoomMetaData : public Asset {
public:
    /// The staircase of the accusation counts as a room with this card id.
    static constexpr int kStaircaseId = -1;

    static void Describe(Fields<DravikRoomMetaData>& fields);

    int m_Id = 0;
    /// The id of the room's card.
    int m_RoomId = 0;
    std::string m_roomImageName;
    std::string m_roomNightImageName;
    std::string m_AmbientAudioClipPath;
    /// The term of "in the ...".
    std::string m_LocTermInTheRoom;
    std::string m_AnalyticsId;
    std::shared_ptr<DravikCardMetaData> m_CardRoom;
    /// The template of what moves in front of the room's picture.
    std::string m_PFXPath;
};

} // namespace KVB::Dravik
