/*
 * Registers the room type and ties each field name to its member, from ids and picture paths to
 * the room's card.
 */
#include "board/themes/DravikRoomMetaData.h"

#include "game/DravikCardMetaData.h"

namespace KVB::Dravik {

REGISTER_TYPE(DravikRoomMetaData);

void DravikRoomMetaData::Describe(Fields<DravikRoomMetaData>& fields) {
    // Not interchangeable with `m_RoomId`: RoomController::GetCardIdFromRoom searches by this one
    // and returns the other.
    fields.Add("m_Id", &DravikRoomMetaData::m_Id);
    fields.Add("m_RoomId", &DravikRoomMetaData::m_RoomId);
    fields.Add("m_roomImageName", &DravikRoomMetaData::m_roomImageName);
    fields.Add("m_roomNightImageName", &DravikRoomMetaData::m_roomNightImageName);
    fields.Add("m_AmbientAudioClipPath", &DravikRoomMetaData::m_AmbientAudioClipPath);
    fields.Add("m_LocTermInTheRoom", &DravikRoomMetaData::m_LocTermInTheRoom);
    fields.Add("m_AnalyticsId", &DravikRoomMetaData::m_AnalyticsId);
    fields.Add("m_CardRoom", &DravikRoomMetaData::m_CardRoom);
    fields.Add("m_PFXPath", &DravikRoomMetaData::m_PFXPath);
}

} // namespace KVB::Dravik
