/*
 * Registers the board theme type and ties each field name to the member that holds its value. The
 * other classes read these members directly, as plain data.
 */
#include "board/themes/DravikBoardThemeMetaData.h"

namespace KVB::Dravik {

REGISTER_TYPE(DravikBoardThemeMetaData);

void DravikBoardThemeMetaData::Describe(Fields<DravikBoardThemeMetaData>& fields) {
    // Must differ between themes. Two that both keep the default 0 make
    // BoardModelContainer::SetupBoards throw.
    fields.Add("m_BoardId", &DravikBoardThemeMetaData::m_BoardId);
    fields.Add("m_BoardName", &DravikBoardThemeMetaData::m_BoardName);
    fields.Add("m_BoardSubName", &DravikBoardThemeMetaData::m_BoardSubName);
    fields.Add("m_BoardMenuIconPath", &DravikBoardThemeMetaData::m_BoardMenuIconPath);
    fields.Add("m_AddAllCoreScenes", &DravikBoardThemeMetaData::m_AddAllCoreScenes);
    fields.Add("m_AddAllIntroScenes", &DravikBoardThemeMetaData::m_AddAllIntroScenes);
    fields.Add("m_RemoveOnceThroughDoors", &DravikBoardThemeMetaData::m_RemoveOnceThroughDoors);
    fields.Add("m_RemoveWhenGameStarts", &DravikBoardThemeMetaData::m_RemoveWhenGameStarts);
    fields.Add("m_BoardMusic", &DravikBoardThemeMetaData::m_BoardMusic);
    // RoomController copies this list from the active board and takes the first match, so order
    // matters if two rooms share an id.
    fields.Add("m_Rooms", &DravikBoardThemeMetaData::m_Rooms);
    fields.Add("m_LocTermInTheRoom", &DravikBoardThemeMetaData::m_LocTermInTheRoom);
    fields.Add("m_AnalyticsId", &DravikBoardThemeMetaData::m_AnalyticsId);
    fields.Add("m_BirdsEyeCameraHeight", &DravikBoardThemeMetaData::m_BirdsEyeCameraHeight);
}

} // namespace KVB::Dravik
