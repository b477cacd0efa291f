#pragma once

#include "board/characters/BasicTrans.h"
#include "board/themes/DravikRoomMetaData.h"

namespace KVB::Dravik {

/// A room in which suggestions are made: where its figures stand and how the camera moves through it.
class DravikSuggestionRoomMetaData final : public DravikRoomMetaData {
public:
    static void Describe(Fields<DravikSuggestionRoomMetaData>& fields);

    BasicTrans m_SuspectTrans;
    BasicTrans m_FennickTrans;
    /// Paths of animation clips; the scene's own clip plays for an empty one.
    std::string m_PrePan, m_Pan, m_PostPan, m_Suggest, m_Accuse;
};

/// The staircase on which the suspects line up for an accusation.
class DravikAccusationRoomMetaData final : public DravikRoomMetaData {
public:
    static void Describe(Fields<DravikAccusationRoomMetaData>& fields);

    DravikAccusationRoomMetaData();

    BasicTrans m_StairsPosition;
    BasicTrans m_MainSuspectPosition;
    /// From the back of the line-up to its front.
    std::vector<BasicTrans> m_CharacterPositions;
    /// The picture that lies over the flight, behind the line-up.
    std::string m_StairsImagePath;
    std::string m_AccusationIdleAnim;
};

} // namespace KVB::Dravik
