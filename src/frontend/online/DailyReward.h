#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class Button;
class Graphic;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Services {
class Record;
}

namespace KVB::Dravik {

/// Turns a button red while today's reward can be claimed.
class DailyRewardButton final : public Component {
public:
    static void Describe(Fields<DailyRewardButton>& fields);

    void Refresh();

private:
    void OnFirstFrame() override;

    /// The button's picture.
    Ref<Graphic> m_Button;
};

/// Shows the streak of daily rewards and claims today's.
class DailyRewardPopupController final : public Component {
public:
    enum class DayBulletType { Empty, Filled, Current, SpecialEmpty, SpecialFilled };

    static void Describe(Fields<DailyRewardPopupController>& fields);

    void ShowPopUp(bool bShow);
    bool IsShowing() const { return m_PopUp->IsActiveSelf(); }
    void OnClaimButtonPressed();
    void ClosePopup();

private:
    void OnCreated() override;
    void LoadRewardAmountFromGameSparks();
    void SetNextReward();
    void FillDayStreakBullets(int streak);
    const std::shared_ptr<Sprite>& GetDayBulletSprite(int dayToGetSprite, int currentDayStreak) const;
    Routine DoCurrentDayBulletAnim(int day);
    void OnClaimReply(bool bHasErrors, const Services::Record& data);
    void StartHintCardsAnimation();
    void FinishedPlayCardAnimation();
    void SetButtonsInteractable(bool interactable);

    Ref<Object> m_PopUp;
    Ref<Object> m_ClickShield;
    Ref<Text> m_BodyText;
    /// The term of the body text, in which every "X" stands for the day.
    std::string m_OriginalDayMsg;
    Ref<Text> m_amountRewarded;
    Ref<Button> m_ClaimButton;
    Ref<Button> m_OkButton;
    std::vector<Ref<Image>> m_dayBullets;
    std::array<std::shared_ptr<Sprite>, 5> m_dayBulletSprites;
    Ref<Object> m_RewardObject;
    Ref<Animator> m_animator;
};

} // namespace KVB::Dravik
