#pragma once

#include "game/actions/Action.h"
#include "kit/EventManager.h"

namespace KVB::UI {
class UICanvasStateMachine;
}

namespace KVB::Dravik {
class SelectAccusationUI;
}

namespace KVB::Dravik::Actions {

/// The button for accusing. It makes way while a hint card is on the screen.
class InitiateAccusationAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    void OnStop() override;

    void OnInitiateAccusation();
    void OnBoosterActive(const Payload& isActive);
    void ShowCanvas();
    void HideCanvas();

    Ref<KVB::UI::UICanvasStateMachine> m_UI;
    bool m_AccusationShowing = false;
    bool m_IsPressed = false;
};

/// Lets the player name the three cards, or back out.
class SelectAccusationCardsAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnStop() override;

    void OnSubmitAccusationMove(const Payload& move);

    Ref<SelectAccusationUI> m_UI;
};

/// Opens the envelope for the player. The reveal screen ends the match, and this action with it.
class RevealAccusationAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnStop() override;
};

/// Accuses at the press of a key, for trying out a rule set without screens. No seat uses it.
class AccuseAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    bool IsActionPerformed() const override { return Time::Now() >= m_TimeToAccuse; }
    void OnRequestCancel() override;
    void OnStop() override;

    double m_TimeToAccuse = 0;
};

} // namespace KVB::Dravik::Actions
