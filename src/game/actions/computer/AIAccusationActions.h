#pragma once

#include "game/actions/Countdown.h"
#include "game/actions/computer/AIAction.h"

namespace KVB::Dravik {
class SelectAccusationUI;
}

namespace KVB::Dravik::Actions {

/// There is nothing to show of a computer's choice to accuse.
class AIInitiateAccusationAction final : public AIAction {};

/// Shows the three cards that a computer player accuses, once the accusation screen has played its opening.
class AISelectAccusationAction final : public AIAction {
    void OnStart(const ActionInstruction& data) override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnUpdate() override;
    bool IsActionPerformed() const override { return m_Done; }
    void OnStop() override;

    Engine::Ref<SelectAccusationUI> m_UI;
    Countdown m_DisplayAISelection{Paced(2)};
    bool m_Done = false;
};

/// Opens the envelope for a computer player. The reveal screen ends the match, and this action with it; a table
/// without a human goes straight back to the menu.
class AIRevealAccusationAction final : public AIAction {
    void OnStart(const ActionInstruction& data) override;
    bool IsActionPerformed() const override { return m_Done || AI::Config::IsPureAI; }
    void OnStop() override;

    bool m_Done = false;
};

} // namespace KVB::Dravik::Actions
