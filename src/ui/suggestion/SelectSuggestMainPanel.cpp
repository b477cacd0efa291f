/*
 * Switches between a prompt line and a confirm button: enabling the button clears the prompt,
 * while disabling it leaves the prompt alone.
 */
#include "ui/suggestion/SelectSuggestMainPanel.h"

#include "engine/platform/Localize.h"

namespace KVB::Dravik {

REGISTER_TYPE(SelectSuggestMainPanel);

void SelectSuggestMainPanel::Describe(Fields<SelectSuggestMainPanel>& fields) {
    fields.Add("m_SuggestButton", &SelectSuggestMainPanel::m_SuggestButton).Required();
    fields.Add("m_Prompt", &SelectSuggestMainPanel::m_Prompt).Required();
    fields.Add("m_PromptText", &SelectSuggestMainPanel::m_PromptText).Required();
}

void SelectSuggestMainPanel::EnableButton() {
    m_bActive = true;
    m_SuggestButton->SetActive(true);
    SetPrompt({});
}

void SelectSuggestMainPanel::DisableButton() {
    m_bActive = false;
    m_SuggestButton->SetActive(false);
}

void SelectSuggestMainPanel::PlaceButton(bool isOnLeft) {
    const Vec2 place = m_SuggestButton->AnchoredPosition();
    // Only the sign of x changes, so repeated calls do not drift: from 120 or -120, left gives
    // -120 and right gives 120.
    m_SuggestButton->SetAnchoredPosition({isOnLeft ? -std::abs(place.x) : std::abs(place.x), place.y});
}

void SelectSuggestMainPanel::SetPrompt(std::string term) {
    // Tested before the next line moves the term away.
    m_Prompt->SetActive(!term.empty());
    m_PromptText->SetTerm(std::move(term));
}

} // namespace KVB::Dravik
