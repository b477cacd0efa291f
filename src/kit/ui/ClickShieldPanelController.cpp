/*
 * Registers the button field and the click operation under their names, and switches the dismiss
 * button's whole object on or off, doing nothing when no button is assigned.
 */
#include "kit/ui/ClickShieldPanelController.h"

#include "engine/widgets/Button.h"

namespace KVB::Dravik {

REGISTER_TYPE(ClickShieldPanelController);

void ClickShieldPanelController::Describe(Fields<ClickShieldPanelController>& fields) {
    fields.Add("m_DismissButton", &ClickShieldPanelController::m_DismissButton);
    fields.Operation("OnShieldClickedEvent", &ClickShieldPanelController::OnShieldClickedEvent);
}

void ClickShieldPanelController::SetButtonState(bool bEnable) {
    if (m_DismissButton)
        m_DismissButton->Self().SetActive(bEnable);
}

} // namespace KVB::Dravik
