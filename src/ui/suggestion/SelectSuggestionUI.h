#pragma once

#include "game/rules/Instructions.h"
#include "game/rules/Moves.h"
#include "kit/EventManager.h"
#include "kit/ui/UICanvasStateMachine.h"
#include "ui/suggestion/CardChoiceUI.h"

namespace KVB::Dravik {

/// The screen on which the local player makes a suggestion, sent as "OnSubmitSuggestionMove", and on which a computer
/// player's is played out.
class SelectSuggestionUI final : public CardChoiceUI {
public:
    static void Describe(Fields<SelectSuggestionUI>& fields);

    SelectSuggestionUI() : CardChoiceUI(Purpose::Suggestion) {}

    void Show(const Rules::SelectSuggestionInstruction& instructions, bool isLocalPlayer);
    /// The room and the card row stay up for the answers.
    void Hide();

    /// A computer player's suggestion. It is played out only if it comes within the intro.
    void SetMove(const Rules::SelectSuggestionMove& move);
    /// Plays it out from now.
    void SetupAISuggestion() { Enter(choreographState::eShowSuspect); }

    const std::string& State() const { return m_UIStates->State(); }
    void SetState(std::string state) { m_UIStates->SetState(std::move(state)); }

    void OnSuggestButtonPressed();

private:
    enum class choreographState { eWait, eIntro, eIdle, eShowSuspect, eShowWeapon };

    void OnCreated() override;
    void OnFrame() override;
    bool CanChoose(DravikCardCategory category) const override;
    void OnCardChosen(const DravikCardMetaData& card) override;

    void Enter(choreographState state);
    void CheckPeekHint();
    Routine Submit();
    void OnBoosterActive(const Payload& isActive);

    Ref<KVB::UI::UICanvasStateMachine> m_UIStates;
    float m_IntroWaitTime = 0.5f;
    float m_timeInSuspectState = 1;
    float m_timeInWeaponState = 2;
    float m_DelayedResponseTime = 0.75f;

    choreographState m_choreographState = choreographState::eIdle;
    float m_choreographTime = 0;
    bool m_bAnyRoomAllowed = false;
    int m_AISuspectId = kNoCard;
    int m_AIWeaponId = kNoCard;
    bool m_bSetupAISuggestion = false;
    bool m_RequestFTUEHand = false;
    bool m_DisplayHintPeek = false;
    /// What a hint card has put out of sight.
    bool m_IsCardsButtonPanelActive = false;
    bool m_bSuggestionButtonActive = false;
};

} // namespace KVB::Dravik
