/*
 * Writes the owned number of one consumable into the text on its object, once at the start and
 * again whenever OnProductsUpdated fires.
 */
#include "ui/hud/ConsumableCountUI.h"

#include "engine/widgets/Text.h"
#include "online/IAPController.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(ConsumableCountUI);

void ConsumableCountUI::Describe(Fields<ConsumableCountUI>& fields) {
    fields.Add("consumableType", &ConsumableCountUI::consumableType).Required();
}

void ConsumableCountUI::OnFirstFrame() {
    IAPController::Instance()->OnProductsUpdated.Add({this, &ConsumableCountUI::UpdateCount});
    m_Text = Self().Get<Text>();
    // UpdateCount writes through m_Text, so this follows the lookup.
    UpdateCount();
}

void ConsumableCountUI::UpdateCount() {
    m_Text->SetText(std::to_string(IAPController::Instance()->GetNumConsumables(consumableType)));
}

} // namespace KVB::Dravik::UI
