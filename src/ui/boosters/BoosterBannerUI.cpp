/*
 * Shows the text for an armed hint card and reports a press of its close button over the event
 * bus. SetMetadata supplies both the text and the id that is sent, so it must come before the
 * button can be pressed. The banner's height is chosen separately, when "BoosterArmed" arrives.
 */
#include "ui/boosters/BoosterBannerUI.h"

#include "engine/platform/Localize.h"
#include "engine/widgets/Text.h"
#include "game/boosters/Booster.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(BoosterBannerUI);

void BoosterBannerUI::Describe(Fields<BoosterBannerUI>& fields) {
    fields.Add("m_BoosterText", &BoosterBannerUI::m_BoosterText).Required();
    fields.Add("m_CloseButton", &BoosterBannerUI::m_CloseButton).Required();
    fields.Add("m_YOverOpponents", &BoosterBannerUI::m_YOverOpponents);
    fields.Add("m_YUnderOpponents", &BoosterBannerUI::m_YUnderOpponents);
    fields.Operation("OnCloseButtonPressed", &BoosterBannerUI::OnCloseButtonPressed);
}

void BoosterBannerUI::OnFirstFrame() {
    Show(false, false);
    Bus().RegisterListener("BoosterArmed", {this, &BoosterBannerUI::OnBoosterArmed});
}

void BoosterBannerUI::OnBoosterArmed(const Payload& booster) {
    // The payload must hold exactly a Ref<Booster>, as any_cast throws on any other type.
    const bool picksOpponent = std::any_cast<Ref<Booster>>(booster)->Id() == kPeekBoosterId;
    Self().SetAnchoredPosition({0, picksOpponent ? m_YUnderOpponents : m_YOverOpponents});
}

void BoosterBannerUI::SetMetadata(std::shared_ptr<BoosterMetadata> metadata) {
    m_BoosterMetadata = std::move(metadata);
    m_BoosterText->SetTerm(m_BoosterMetadata->m_Instructions);
}

void BoosterBannerUI::SetText(std::string text) {
    // The term is emptied before the text is written, so the new text comes last. The metadata
    // stays, and closing still sends its id.
    m_BoosterText->SetTerm({});
    m_BoosterText->Self().Get<Text>()->SetText(std::move(text));
}

void BoosterBannerUI::Show(bool bShow, bool bEnableCloseButton) {
    m_IsShowing = bShow;
    Self().Child(0)->SetActive(bShow);
    // Show(false, true) hides the button as well.
    m_CloseButton->SetActive(bShow && bEnableCloseButton);
}

void BoosterBannerUI::OnCloseButtonPressed() {
    Bus().SendEvent("OnBoosterCancelled", m_BoosterMetadata->m_Id);
}

} // namespace KVB::Dravik::UI
