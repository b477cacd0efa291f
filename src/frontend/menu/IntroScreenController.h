#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class Button;
class Localize;
} // namespace Engine

namespace KVB::Dravik {

class DailyRewardPopupController;
class TooltipUI;

/// The title screen, with the button for the daily reward.
class IntroScreenController final : public Component {
public:
    static void Describe(Fields<IntroScreenController>& fields);

    bool IsScreenOpen() const { return Self().IsActiveSelf(); }
    bool IsDialogShowing() const;
    void ShowIntroScreen(bool isShown);
    void UpdateDailyRewardsButton();
    void OnDailyRewardButtonPressed(bool open);

private:
    void OnFirstFrame() override;

    /// The picture lies outside this object, so that it can fade when the screen is gone.
    Ref<Animator> m_Scenery;
    Ref<DailyRewardPopupController> m_DailyRewardPopupController;
    Ref<TooltipUI> m_DailyRewardTooltip;
    /// Says why no gift can be claimed: none waits, the backend is off, or it has not answered.
    Ref<Localize> m_DailyRewardTooltipText;
    Ref<Button> m_dailyRewardsButton;
    Ref<Object> m_dailyRewardsNotification;
};

/// Lets the rain die away when its object goes.
class IntroController final : public Component {
private:
    void OnDisabled() override;
};

} // namespace KVB::Dravik
