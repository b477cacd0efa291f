/*
 * Shows the streak of daily rewards in a pop-up, claims today's and colours a button while a claim
 * is open. GameSparksManager holds what both components read: the streak and whether a claim is
 * possible. A claim is a request; a good reply updates that state, sends OnDailyRewardUpdate so
 * that the button recolours itself, then plays a sound and closes the pop-up after a short delay.
 * The amount has a request of its own, so its text can change after the pop-up is already visible.
 */
#include "frontend/online/DailyReward.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Localisation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/Extensions.h"
#include "kit/ui/FaderScript.h"
#include "kit/ui/MessageBox.h"
#include "online/DravikAnalytics.h"
#include "online/GameSparksManager.h"
#include "online/IAPController.h"
#include "shell/MainController.h"
#include "shell/audio/AudioController.h"

namespace KVB::Dravik {
namespace {

// Days count from 0 here, so the sixth bullet is the first with the special pictures.
constexpr int kFirstSpecialDay = 5;
constexpr double kBulletDelay = 0.05;
constexpr double kCloseDelay = 0.5;

} // namespace

REGISTER_TYPE(DailyRewardButton);
REGISTER_TYPE(DailyRewardPopupController);

void DailyRewardButton::Describe(Fields<DailyRewardButton>& fields) {
    fields.Add("m_Button", &DailyRewardButton::m_Button).Required();
}

void DailyRewardButton::OnFirstFrame() {
    // The event only reports later changes, so the call after it sets the colour for the state at
    // the start.
    Bus().RegisterListener("OnDailyRewardUpdate", {this, &DailyRewardButton::Refresh});
    Refresh();
}

void DailyRewardButton::Refresh() {
    m_Button->color = GameSparksManager::CanClaimReward() ? Color{1, 0, 0, 1} : kWhite;
}

void DailyRewardPopupController::Describe(Fields<DailyRewardPopupController>& fields) {
    using Popup = DailyRewardPopupController;
    fields.Add("m_PopUp", &Popup::m_PopUp).Required();
    fields.Add("m_ClickShield", &Popup::m_ClickShield).Required();
    fields.Add("m_BodyText", &Popup::m_BodyText).Required();
    fields.Add("m_OriginalDayMsg", &Popup::m_OriginalDayMsg).Required();
    fields.Add("m_amountRewarded", &Popup::m_amountRewarded).Required();
    fields.Add("m_ClaimButton", &Popup::m_ClaimButton).Required();
    fields.Add("m_OkButton", &Popup::m_OkButton).Required();
    fields.Add("m_dayBullets", &Popup::m_dayBullets).Required();
    fields.Add("m_dayBulletSprites", &Popup::m_dayBulletSprites);
    fields.Add("m_RewardObject", &Popup::m_RewardObject).Required();
    fields.Operation("ShowPopUp", &Popup::ShowPopUp);
    fields.Operation("OnClaimButtonPressed", &Popup::OnClaimButtonPressed);
    fields.Operation("ClosePopup", &Popup::ClosePopup);
}

void DailyRewardPopupController::OnCreated() {
    // The Animator has to sit on the same object as this component.
    m_animator = Self().Get<Animator>();
    m_PopUp->SetActive(false);
    m_ClickShield->SetActive(false);
}

void DailyRewardPopupController::ShowPopUp(bool bShow) {
    // The amount is filled in whenever the reply comes; until then the text keeps what it last
    // showed.
    LoadRewardAmountFromGameSparks();
    for (const Ref<Object>& part : {m_ClickShield, m_PopUp, m_RewardObject})
        part->SetActive(bShow);
    if (!bShow)
        return;

    const int streak = GameSparksManager::GetNumRewardConsecutiveDays();
    // The streak counts finished days, so today is one more: after 3 days the text says 4. As
    // every "X" is replaced, a translation cannot use a capital X for anything else.
    m_BodyText->SetText(Utils::ReplaceAll(Localisation::Translate(m_OriginalDayMsg), "X", std::to_string(streak + 1)));
    // A successful claim leaves both buttons disabled, so each showing has to enable them again.
    SetButtonsInteractable(true);
    SetNextReward();
    FillDayStreakBullets(streak);
}

void DailyRewardPopupController::ClosePopup() {
    m_animator->Play("Idle");
    ShowPopUp(false);
}

void DailyRewardPopupController::LoadRewardAmountFromGameSparks() {
    const auto show = [this](bool, const Services::Record& data) {
        // A reply without this number leaves the text as it is.
        if (const std::optional<int> amount = data.GetInt("numRewarded"))
            m_amountRewarded->SetText(fmt::format("X{}", *amount));
    };
    GameSparksManager::SendAchievementEvent("DAILY_REWARD_AMOUNT", {}, {this, show});
}

void DailyRewardPopupController::SetNextReward() {
    m_animator->SetInt("Shake", 0);
}

void DailyRewardPopupController::FillDayStreakBullets(int streak) {
    // With a streak of 3, bullets 0 to 2 are filled, bullet 3 starts out empty and gets its own
    // picture from the routine, and the rest stay empty. A streak as long as the list or longer
    // fills every bullet and starts no routine.
    for (int day = 0; day < std::ssize(m_dayBullets); ++day) {
        m_dayBullets[day]->SetSprite(GetDayBulletSprite(day, streak));
        if (day == streak)
            StartRoutine(DoCurrentDayBulletAnim(day));
    }
}

const std::shared_ptr<Sprite>& DailyRewardPopupController::GetDayBulletSprite(int dayToGetSprite,
                                                                              int currentDayStreak) const {
    using enum DayBulletType;
    // The day picks the plain or the special pair, then the streak picks one of the two. With a
    // streak of 6, day 4 gives Filled, day 5 SpecialFilled and day 6 SpecialEmpty.
    const auto [empty, filled] =
        dayToGetSprite < kFirstSpecialDay ? std::pair(Empty, Filled) : std::pair(SpecialEmpty, SpecialFilled);
    // The enum value is the index, so the pictures must be listed in the order of DayBulletType.
    return m_dayBulletSprites[static_cast<int>(dayToGetSprite < currentDayStreak ? filled : empty)];
}

Routine DailyRewardPopupController::DoCurrentDayBulletAnim(int day) {
    co_await Seconds(kBulletDelay);
    // Plain and special days share this picture; until the delay is over the bullet shows the
    // empty one that FillDayStreakBullets gave it.
    m_dayBullets[day]->SetSprite(m_dayBulletSprites[static_cast<int>(DayBulletType::Current)]);
    m_dayBullets[day]->Self().Get<FaderScript>()->FadeIn();
}

void DailyRewardPopupController::OnClaimButtonPressed() {
    GameSparksManager::SendAchievementEvent("COLLECT_REWARD_1_3", {},
                                            {this, &DailyRewardPopupController::OnClaimReply});
}

void DailyRewardPopupController::OnClaimReply(bool bHasErrors, const Services::Record& data) {
    Log::Info("reward response: {}", data.Json());
    if (bHasErrors) {
        // The second half of a double tap is refused too, and that is nothing to report.
        if (GameSparksManager::CanClaimReward())
            KVB::UI::MessageBoxController::Instance()->ShowMessageBox("Generic",
                                                                      Localisation::Translate("DailyReward/Failed"));
        // The buttons were not disabled, so the player can try again after a refusal.
        return;
    }
    // Has to come before the event below, because DailyRewardButton::Refresh asks CanClaimReward
    // again when it hears it.
    GameSparksManager::ClaimedReward();
    // Without a count in the reply the old streak stands and no analytics are sent, yet the reward
    // is still treated as claimed.
    if (const std::optional<int> days = data.GetInt("consecutiveDays")) {
        GameSparksManager::SetNumRewardConsecutiveDays(*days);
        DravikAnalytics::SendDailyRewardClaimed(*days);
    }
    Bus().SendEvent("OnDailyRewardUpdate");
    StartHintCardsAnimation();
}

void DailyRewardPopupController::StartHintCardsAnimation() {
    MainController::SFX()->PlaySFX("DailyRewardReceive");
    // Stops another claim from being pressed during the delay before closing; the next
    // ShowPopUp(true) lifts it.
    SetButtonsInteractable(false);
    FinishedPlayCardAnimation();
}

// Called directly after the sound starts, not at the end of an animation.
void DailyRewardPopupController::FinishedPlayCardAnimation() {
    IAPController::Instance()->ForceConsumableReload();
    m_animator->SetInt("Shake", -1);
    m_animator->SetBool("GoCounter", false);
    m_animator->Play("Idle");
    Routines::After(kCloseDelay, {this, &DailyRewardPopupController::ClosePopup});
}

void DailyRewardPopupController::SetButtonsInteractable(bool interactable) {
    m_ClaimButton->SetInteractable(interactable);
    m_OkButton->SetInteractable(interactable);
}

} // namespace KVB::Dravik
