/*
 * Runs the title screen and keeps its daily reward controls up to date. ShowIntroScreen switches
 * the screen, its scenery and the sound of rain. The reward button, its notification and its
 * tooltip are refreshed together from GameSparksManager, at the first frame and again at each
 * OnDailyRewardUpdate event. IntroController ends the rain, fading it when its own object is
 * disabled.
 */
#include "frontend/menu/IntroScreenController.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Localize.h"
#include "engine/widgets/Button.h"
#include "frontend/online/DailyReward.h"
#include "kit/ui/TooltipUI.h"
#include "online/GameSparksManager.h"
#include "services/BackendClient.h"
#include "shell/MainController.h"
#include "shell/audio/AudioController.h"

namespace KVB::Dravik {

REGISTER_TYPE(IntroScreenController);
REGISTER_TYPE(IntroController);

void IntroScreenController::Describe(Fields<IntroScreenController>& fields) {
    fields.Add("m_Scenery", &IntroScreenController::m_Scenery).Required();
    fields.Add("m_DailyRewardPopupController", &IntroScreenController::m_DailyRewardPopupController).Required();
    fields.Add("m_DailyRewardTooltip", &IntroScreenController::m_DailyRewardTooltip).Required();
    fields.Add("m_DailyRewardTooltipText", &IntroScreenController::m_DailyRewardTooltipText).Required();
    fields.Add("m_dailyRewardsButton", &IntroScreenController::m_dailyRewardsButton).Required();
    fields.Add("m_dailyRewardsNotification", &IntroScreenController::m_dailyRewardsNotification).Required();
    fields.Operation("OnDailyRewardButtonPressed", &IntroScreenController::OnDailyRewardButtonPressed);
}

void IntroScreenController::OnFirstFrame() {
    UpdateDailyRewardsButton();
    Bus().RegisterListener("OnDailyRewardUpdate", {this, &IntroScreenController::UpdateDailyRewardsButton});
}

bool IntroScreenController::IsDialogShowing() const {
    return m_DailyRewardPopupController->IsShowing();
}

void IntroScreenController::ShowIntroScreen(bool isShown) {
    // The open state has to be read before SetActive changes it, since showing a screen that is
    // already open must not start the rain a second time. SFX() can come back empty, and the
    // screen then opens without sound.
    if (const Ref<AudioController> effects = MainController::SFX(); effects && isShown && !IsScreenOpen())
        effects->PlaySFX("Rain", true);
    Self().SetActive(isShown);
    m_Scenery->SetBool("isOpen", isShown);
}

void IntroScreenController::UpdateDailyRewardsButton() {
    const bool canClaim = GameSparksManager::CanClaimReward();
    m_dailyRewardsButton->SetInteractable(canClaim);
    m_dailyRewardsNotification->SetActive(canClaim);
    // The tooltip is the reverse of the button: it responds only while there is nothing to claim.
    m_DailyRewardTooltip->ToggleInteractable(!canClaim);
    const std::string& backend = Services::BackendClient::Instance().Where();
    // The backend setting counts only while GameSparks is not available: "off" then gives
    // RewardOff, and any other value gives RewardUnknown.
    m_DailyRewardTooltipText->SetTerm(GameSparksManager::IsAvailable() ? "Menu/RewardTooltip"
                                      : backend == "off"               ? "Menu/RewardOff"
                                                                       : "Menu/RewardUnknown");
}

void IntroScreenController::OnDailyRewardButtonPressed(bool open) {
    m_DailyRewardPopupController->ShowPopUp(open);
}

void IntroController::OnDisabled() {
    if (const Ref<AudioController> effects = MainController::SFX())
        effects->FadeSFX("Rain");
}

} // namespace KVB::Dravik
