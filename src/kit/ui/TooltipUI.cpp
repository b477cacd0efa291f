/*
 * Runs a tooltip through a chain of routines: a tap fades the panel in, the end of that fade
 * starts a wait, and the end of the wait fades it out.
 */
#include "kit/ui/TooltipUI.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Graphic.h"

namespace KVB::Dravik {

REGISTER_TYPE(TooltipUI);

void TooltipUI::Describe(Fields<TooltipUI>& fields) {
    fields.Add("m_tooltipPanelObj", &TooltipUI::m_tooltipPanelObj).Required();
    fields.Add("m_tooltipTime", &TooltipUI::m_tooltipTime);
    fields.Operation("ClickTooltipButton", &TooltipUI::ClickTooltipButton);
}

void TooltipUI::OnCreated() {
    Self().Get<Button>()->onClick.Add({this, &TooltipUI::ShowTooltip});
    ToggleInteractable(false);
    m_fade = m_tooltipPanelObj->Get<KVB::UI::UIFadeImage>();
}

void TooltipUI::ToggleInteractable(bool toggle) {
    Self().Get<Button>()->SetInteractable(toggle);
    Self().Get<Graphic>()->hit = toggle;
}

void TooltipUI::ShowTooltip() {
    StartRoutine(FadeIn());
}

Routine TooltipUI::FadeIn() {
    // Fading out changes the opacity and leaves the object active, so a later tap skips the wait
    // for a frame.
    if (!m_tooltipPanelObj->IsActiveSelf()) {
        m_tooltipPanelObj->SetActive(true);
        co_await NextFrame(); // the panel's first frame would cancel the fade
    }
    // The wait begins once the fade has finished, so m_tooltipTime counts from full opacity.
    m_fade->FadeIn({this, [this] { StartRoutine(HideLater()); }});
}

Routine TooltipUI::HideLater() {
    co_await Seconds(m_tooltipTime);
    HideTooltip();
}

} // namespace KVB::Dravik
