#pragma once

#include "board/themes/DravikRoomMetaData.h"

namespace KVB::Dravik {

/// One board that a match can be played on; an asset in the folder "GameBoards".
class DravikBoardThemeMetaData final : public Asset {
public:
    static void Describe(Fields<DravikBoardThemeMetaData>& fields);

    int m_BoardId = 0;
    /// Terms.
    std::string m_BoardName, m_BoardSubName;
    std::string m_BoardMenuIconPath;
    /// Scene names. The intro's are loaded first, and only for a new match.
    std::vector<std::string> m_AddAllCoreScenes, m_AddAllIntroScenes;
    std::vector<std::string> m_RemoveOnceThroughDoors, m_RemoveWhenGameStarts;
    std::string m_BoardMusic;
    /// One for each room card, and the staircase.
    std::vector<std::shared_ptr<DravikRoomMetaData>> m_Rooms;
    std::string m_LocTermInTheRoom;
    std::string m_AnalyticsId;
    /// Added to the position of the view over the whole board.
    Vec3 m_BirdsEyeCameraHeight{0};
};

} // namespace KVB::Dravik
