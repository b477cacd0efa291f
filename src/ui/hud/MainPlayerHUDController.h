#pragma once

#include "kit/EventManager.h"

namespace Engine {
class Animator;
class Button;
class Text;
} // namespace Engine

namespace KVB::Dravik {

class MainPlayerView;
class PauseDialogController;
class Property;

/// The local player's panel: the portrait, and the buttons for the pause dialog, the hint cards and the hand.
/// The rules stand still while its menu of hint cards is open.
class MainPlayerHUDController final : public Component {
public:
    static void Describe(Fields<MainPlayerHUDController>& fields);

    /// Shows whether the local player can answer a suggestion.
    void OnPlayerSuggesting(bool bResponse);
    void OnEndPlayerSuggesting();
    /// Otherwise the answer stays up until the next turn.
    void HideAnswer();

    void CloseBoosterMenu();
    void ShowOpenCloseButton(bool show);
    /// It takes the place of the hint cards' button.
    void ShowCancelAccusationButton(bool show);
    /// Show and hide the explanations in the menu of hint cards.
    void ExpandMainPlayerHud() { SetExpanded(true); }
    void ShrinkMainPlayerHud() { SetExpanded(false); }

    void MakePlayerHappy();
    void MakePlayerSad();
    void ResetPlayerIcon();

    void OnOpenCloseButtonPressed(Button& button);
    void OnInfoButtonPressed();
    void OnCancelButtonPressed() { Bus().SendEvent("AccusationCancelled"); }
    void OnPauseButtonClicked();
    void OnPlayerButtonClicked() { StartRoutine(HandlePlayerButtonClick()); }

private:
    void OnFirstFrame() override;

    void OnGameStarted();
    void OnStartNextTurn();
    void OnPlayerChanged(const Property& currentPlayerId);
    void OnDisplayMainPlayerHud(const Payload& isVisible);
    void OnMoveInDownMainPlayerHud();
    void OnZareSheetOpened() { CloseBoosterMenu(); }
    void OnOpenBoosterMenu();
    void OnBoosterArmed();
    void OnBoosterDisarmed();
    void OnPauseClosed();

    bool IsBoosterMenuOpen() const;
    void ToggleBoosterMenu() { OnOpenCloseButtonPressed(*m_OpenCloseButton); }
    void OpenCloseMainPlayerHud(bool open);
    void SetExpanded(bool isExpanded);

    Routine HandlePauseButtonClick();
    Routine HandlePlayerButtonClick();
    Routine ComeToRest();
    void FTUEChecks() const;
    void OfferBoosterTutorial();
    Routine StartBoosterTutorial(std::string lesson);

    Ref<PauseDialogController> m_PauseDialogController;
    Ref<MainPlayerView> m_MainPlayerView;
    Ref<Object> m_BoosterHUDController;
    Ref<Button> m_CancelAccusationButton;
    Ref<Text> m_HintCardsText;
    Ref<Button> m_OpenCloseButton;
    Ref<Object> m_RespondImageNo;
    Ref<Object> m_RespondImageYes;
    /// The turn marker.
    Ref<Object> m_QuestionMark;
    Ref<Animator> m_MainAnimator;
    bool m_OnNextTurnStarted_Received = false;
    RoutineHandle m_OpeningPause;
};

} // namespace KVB::Dravik
