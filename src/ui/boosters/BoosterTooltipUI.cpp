/*
 * Shows one translated line with a tail, and closes it on the next press or when its time runs
 * out. Show clears whatever was up before it fills in the new text, and both ways of closing end
 * in Hide.
 */
#include "ui/boosters/BoosterTooltipUI.h"

#include "engine/platform/Localisation.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/Backstage.h"

namespace KVB::Dravik::UI {

using namespace Backstage;

REGISTER_TYPE(BoosterTooltipUI);

void BoosterTooltipUI::Describe(Fields<BoosterTooltipUI>& fields) {
    fields.Add("m_Panel", &BoosterTooltipUI::m_Panel).Required();
    fields.Add("m_TipPoints", &BoosterTooltipUI::m_TipPoints);
    fields.Add("m_Text", &BoosterTooltipUI::m_Text).Required();
}

void BoosterTooltipUI::Show(std::string_view locKey, Ref<Object> tipPoint, float timer) {
    // Stops the timer of an earlier call, which would otherwise close the new text too soon.
    Hide();
    if (tipPoint)
        tipPoint->SetActive(true);
    m_Text->SetText(Localisation::Translate(locKey));
    m_Panel->SetEnabled(true);
    m_Text->SetEnabled(true);
    m_Showing = true;
    PlaySound("InvalidHint");
    if (timer != kUntilDismissed)
        m_Hiding = Routines::After(timer, {this, &BoosterTooltipUI::Hide});
}

void BoosterTooltipUI::Hide() {
    m_Hiding.Stop();
    // Turns off just the tails in this list, so one that is passed to Show but missing here stays
    // lit.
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

} // namespace KVB::Dravik::UI
