/*
 * Shows the accusation prompt and, while it is enabled, brings it in front of the screen behind
 * it. Enabling and disabling both go through SetInFront, which sets the shield, the blur and the
 * question's height.
 */
#include "ui/accusation/InitiateAccusationUI.h"

#include "kit/Exceptions.h"
#include "ui/room/SuggestionBackgroundScript.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(InitiateAccusationUI);

void InitiateAccusationUI::Describe(Fields<InitiateAccusationUI>& fields) {
    fields.Add("m_YouCannotMove", &InitiateAccusationUI::m_YouCannotMove);
    fields.Add("m_ClickShield", &InitiateAccusationUI::m_ClickShield);
    fields.Add("m_BackgroundScript", &InitiateAccusationUI::m_BackgroundScript);
    fields.Add("m_Question", &InitiateAccusationUI::m_Question);
    fields.Add("m_QuestionHeightInRoom", &InitiateAccusationUI::m_QuestionHeightInRoom);
    fields.Add("m_QuestionHeightOnBoard", &InitiateAccusationUI::m_QuestionHeightOnBoard);
}

void InitiateAccusationUI::OnCreated() {
    // This is the one reference that must be assigned; SetInFront tests the others and skips those
    // that are missing.
    if (!m_YouCannotMove)
        throw InvalidGameObjectException(" You Cannot Move UI isn't assigned! ");
    // Applies the stored flag, so a block reported before creation is kept.
    m_YouCannotMove->SetActive(m_IsDisplayYouCannotMove);
}

void InitiateAccusationUI::DisplayLocalPlayerMovementBlocked(bool isMovementBlocked) {
    m_IsDisplayYouCannotMove = isMovementBlocked;
    m_YouCannotMove->SetActive(isMovementBlocked);
}

void InitiateAccusationUI::SetInFront(bool isInFront) {
    // A live background stands for being in a room; on the board there is nothing to blur.
    const bool isInRoom = m_BackgroundScript && m_BackgroundScript->IsLive();
    if (m_Question)
        m_Question->SetAnchoredPosition({0, isInRoom ? m_QuestionHeightInRoom : m_QuestionHeightOnBoard});
    if (isInRoom)
        m_BackgroundScript->SetBlurredBackground(isInFront);
    if (m_ClickShield)
        m_ClickShield->SetActive(isInFront);
}

} // namespace KVB::Dravik::UI
