/*
 * Registers the two kinds of staged room and names the fields that describe their figures, camera
 * clips and pictures. SuggestionBackgroundScript looks a room up by id and uses it only if it has
 * the expected type.
 */
#include "ui/room/RoomStaging.h"

namespace KVB::Dravik {

REGISTER_TYPE(DravikSuggestionRoomMetaData);
REGISTER_TYPE(DravikAccusationRoomMetaData);

void DravikSuggestionRoomMetaData::Describe(Fields<DravikSuggestionRoomMetaData>& fields) {
    fields.Inherit<DravikRoomMetaData>();
    // A scale of zero here marks the whole room as unstaged, and its figures then keep the scene's
    // placement.
    fields.Add("m_SuspectTrans", &DravikSuggestionRoomMetaData::m_SuspectTrans);
    fields.Add("m_FennickTrans", &DravikSuggestionRoomMetaData::m_FennickTrans);
    fields.Add("m_PrePan", &DravikSuggestionRoomMetaData::m_PrePan);
    fields.Add("m_Pan", &DravikSuggestionRoomMetaData::m_Pan);
    fields.Add("m_PostPan", &DravikSuggestionRoomMetaData::m_PostPan);
    fields.Add("m_Suggest", &DravikSuggestionRoomMetaData::m_Suggest);
    fields.Add("m_Accuse", &DravikSuggestionRoomMetaData::m_Accuse);
}

void DravikAccusationRoomMetaData::Describe(Fields<DravikAccusationRoomMetaData>& fields) {
    fields.Inherit<DravikRoomMetaData>();
    fields.Add("m_StairsPosition", &DravikAccusationRoomMetaData::m_StairsPosition);
    fields.Add("m_MainSuspectPosition", &DravikAccusationRoomMetaData::m_MainSuspectPosition);
    // Paired by index with the line-up's slots in the scene; a surplus on either side is ignored.
    fields.Add("m_CharacterPositions", &DravikAccusationRoomMetaData::m_CharacterPositions);
    fields.Add("m_StairsImagePath", &DravikAccusationRoomMetaData::m_StairsImagePath);
    fields.Add("m_AccusationIdleAnim", &DravikAccusationRoomMetaData::m_AccusationIdleAnim);
}

DravikAccusationRoomMetaData::DravikAccusationRoomMetaData() {
    // Carries the id by which SetRoomAsStairs and LoadStaircaseClip ask for it.
    m_Id = m_RoomId = kStaircaseId;
    m_AnalyticsId = "Accusation";
}

} // namespace KVB::Dravik
