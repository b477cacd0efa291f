#pragma once

#include "kit/EventManager.h"

namespace KVB::Dravik {

class BottomBarController;
class CrossPromotionController;
class LeaderboardButtonScript;
class LeaderboardNotificationPopupController;
class PlayButtonPanelController;
class PushRequestController;
class RateThisAppController;
class RewardPopupController;
class WhatsNewPopupController;

namespace UI {
class SettingsPanelController;
}

enum class MainMenuState {
    None,
    PlayButtonsPanel,
    BoardSelectPanel,
    CharacterSelectPanel,
    HowToPlayPanel,
    Leaderboard,
    SettingsPanel,
};

/// The hub of the front end. It shows one panel at a time, and while it is idle opens the first pop-up that is due.
/// Its object is inactive behind the title and the set-up pages.
class MainMenuController final : public Component {
public:
    static void Describe(Fields<MainMenuController>& fields);

    MainMenuState State() const { return m_MainMenuState; }
    void GotoMenuState(MainMenuState state);
    bool CurrentlyOnRootMenu() const;
    /// Whether anything lies over the play buttons or has taken their place, the board choice apart.
    bool IsDialogShowing() const;

    void OnPlayButtonPressed();
    void OnHowToPlayButtonPressed();
    void OnHomeButtonPressed();
    void OnSettingsButtonPressed();
    void OnRulesPanelClosed();
    void OnDismisBtnPressed() { GotoMenuState(MainMenuState::PlayButtonsPanel); }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void ToggleLeaderboardPanel(const Payload& isOpen);
    void OnBoardChosen(const Payload& boardId);
    void OnNewGameButtonPressed();
    void OnContinueGameButtonPressed();
    void OnCharacterSelectScreenBackToHome() { GotoMenuState(MainMenuState::BoardSelectPanel); }
    void OnSettingsClosed();

    void ChooseBoardUnattended();
    void ShowDuePopup();
    void ShowNativeOutOfDatePopup();
    void ReturnToTitle();

    Ref<Object> m_MainButtonPanel;
    Ref<PlayButtonPanelController> m_PlayButtonPanel;
    Ref<Object> m_HowToPlayPanel;
    Ref<UI::SettingsPanelController> m_SettingsPanel;
    Ref<Object> m_CharSelectScreen;
    Ref<BottomBarController> m_BottomBar;
    Ref<RateThisAppController> m_RTA;
    Ref<PushRequestController> m_PushRequestController;
    Ref<CrossPromotionController> m_CrossPromo;
    Ref<WhatsNewPopupController> m_WhatsNew;
    Ref<LeaderboardNotificationPopupController> m_LeaderboardNotificationPopupController;
    Ref<RewardPopupController> m_RewardPopupController;
    Ref<LeaderboardButtonScript> m_LeaderboardPanel;

    MainMenuState m_MainMenuState = MainMenuState::None;
};

} // namespace KVB::Dravik
