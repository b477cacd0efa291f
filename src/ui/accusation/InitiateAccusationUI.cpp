#include "ui/accusation/InitiateAccusationUI.h"

#include "kit/Exceptions.h"
#include "ui/room/SuggestionBackgroundScript.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(InitiateAccusationUI);

void InitiateAccusationUI::Describe(Fields<InitiateAccusationUI>& fields) {
    fields.Add("m_YouCannotMove", &InitiateAccusationUI::m_YouCannotMove);
    fields.Add("m_ClickShield", &InitiateAccusationUI::m_ClickShield);
    fields.Add("m_BackgroundScript", &InitiateAccusationUI::m_BackgroundScript);
}

void InitiateAccusationUI::OnCreated() {
    if (!m_YouCannotMove)
        throw InvalidGameObjectException(" You Cannot Move UI isn't assigned! ");
    m_YouCannotMove->SetActive(m_IsDisplayYouCannotMove);
}

void InitiateAccusationUI::DisplayLocalPlayerMovementBlocked(bool isMovementBlocked) {
    m_IsDisplayYouCannotMove = isMovementBlocked;
    m_YouCannotMove->SetActive(isMovementBlocked);
}

void InitiateAccusationUI::SetInFront(bool isInFront) {
    if (m_BackgroundScript && m_BackgroundScript->IsLive())
        m_BackgroundScript->SetBlurredBackground(isInFront);
    if (m_ClickShield)
        m_ClickShield->SetActive(isInFront);
}

} // namespace KVB::Dravik::UI
