#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {
class SuggestionBackgroundScript;
}

namespace KVB::Dravik::UI {

/// Offers the accusation at the end of the local player's turn; its button sends "OnInitiateAccusation".
class InitiateAccusationUI final : public Component {
public:
    static void Describe(Fields<InitiateAccusationUI>& fields);

    void DisplayLocalPlayerMovementBlocked(bool isMovementBlocked);

private:
    void OnCreated() override;
    void OnEnabled() override { SetInFront(true); }
    void OnDisabled() override { SetInFront(false); }
    void SetInFront(bool isInFront);

    Ref<Object> m_YouCannotMove;
    Ref<Object> m_ClickShield;
    Ref<SuggestionBackgroundScript> m_BackgroundScript;
    /// Stands above the card row in a room, and low down where it would hide the board.
    Ref<Object> m_Question;
    float m_QuestionHeightInRoom = 0;
    float m_QuestionHeightOnBoard = 0;
    bool m_IsDisplayYouCannotMove = false;
};

} // namespace KVB::Dravik::UI
