#include "ui/boosters/BoosterTooltipUI.h"

#include "engine/platform/Localisation.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/audio/AudioController.h"
#include "shell/MainController.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(BoosterTooltipUI);

void BoosterTooltipUI::Describe(Fields<BoosterTooltipUI>& fields) {
    fields.Add("m_Panel", &BoosterTooltipUI::m_Panel).Required();
    fields.Add("m_TipPoints", &BoosterTooltipUI::m_TipPoints);
    fields.Add("m_Text", &BoosterTooltipUI::m_Text).Required();
}

void BoosterTooltipUI::Show(std::string_view locKey, Ref<Object> tipPoint, float timer) {
    Hide();
    if (tipPoint)
        tipPoint->SetActive(true);
    m_Text->SetText(Localisation::Translate(locKey));
    m_Panel->SetEnabled(true);
    m_Text->SetEnabled(true);
    m_Showing = true;
    MainController::SFX()->PlaySFX("InvalidHint");
    if (timer != kUntilDismissed)
        StartRoutine(HideAfter(timer));
}

void BoosterTooltipUI::Hide() {
    StopAllRoutines();
    for (const Ref<Object>& tipPoint : m_TipPoints)
        tipPoint->SetActive(false);
    m_Panel->SetEnabled(false);
    m_Text->SetEnabled(false);
    m_Showing = false;
}

void BoosterTooltipUI::OnFrame() {
    if (m_Showing && Engine::Input::IsDown())
        Hide();
}

Routine BoosterTooltipUI::HideAfter(float seconds) {
    co_await Seconds(seconds);
    Hide();
}

} // namespace KVB::Dravik::UI
