#pragma once

#include "game/actions/Countdown.h"
#include "game/actions/computer/AIAction.h"

namespace KVB::Dravik {
class SelectSuggestionUI;
}

namespace KVB::Dravik::Actions {

/// There is nothing to show of a computer's choice to suggest.
class AIInitiateSuggestionAction final : public AIAction {};

class AISelectSuggestionAction final : public AIAction {
    void OnStart(const ActionInstruction& data) override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnUpdate() override { m_Done = m_TimeToShowSelectedSuggestion.IsOverElseStep(); }
    bool IsActionPerformed() const override { return m_Done; }
    void OnStop() override;

    Engine::Ref<SelectSuggestionUI> m_UI;
    Countdown m_TimeToShowSelectedSuggestion{Paced(5)};
    bool m_Done = false;
};

/// Shows whether a computer player can answer, but never with which card.
class AIRespondSuggestionAction final : public AIAction {
public:
    static constexpr float kTimeToDisplaySelectionInSec = 0.65f;

private:
    void OnStart(const ActionInstruction& data) override;
    void OnUpdate() override { m_Done = m_TimeToDisplaySelection.IsOverElseStep(); }
    bool IsActionPerformed() const override { return m_Done; }
    void OnStop() override;

    Countdown m_TimeToDisplaySelection{Paced(kTimeToDisplaySelectionInSec)};
    bool m_Done = false;
};

/// Shows, face down, the card that passes to a computer player, until the human leaves the screen.
class AIRevealSuggestedCardAction final : public AIAction {
    void OnStart(const ActionInstruction& data) override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    bool IsActionPerformed() const override { return m_OnContinue || AI::Config::IsPureAI; }
    void OnStop() override;

    Rules::RevealSuggestedCardInstructions m_Instructions;
    bool m_OnContinue = false;
};

} // namespace KVB::Dravik::Actions
