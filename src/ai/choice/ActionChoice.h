#pragma once

#include "ai/AIPlayerComponent.h"
#include "ai/choice/ActionRatings.h"
#include "ai/choice/MoveReasoners.h"

#include <map>
#include <span>

namespace KVB::Dravik::AI {

struct AIActionRequest {
    int ActionId = -1;
    ActionMove Move;
};

/// A computer player's rating and move reasoner for each type of action.
class AIActionEvaluator final : public AIPlayerComponent {
public:
    /// Throws `InvalidScriptException` when the owner's strategy leaves a type of action out.
    void Initialise(AIPlayer& owner) override;
    void Finalise() override;

    int GetActionUtility(const ActionDesc& actionDesc) const;
    AIActionRequest GetActionMove(const ActionDesc& selectedActionDesc) const;

private:
    std::map<ActionType, ActionUtilityPtr> m_ActionEvaluators;
    std::map<ActionType, MoveReasonerPtr> m_ActionMoveReasoners;
};

/// Decides which of the offers of a phase a computer player takes up.
class AIDravikReasoner : public AIPlayerComponent {
public:
    virtual AIActionRequest PickAction(std::span<const ActionDesc> actions) = 0;
};

class AIPickRandomActionOfBestScoredList final : public AIDravikReasoner {
public:
    AIActionRequest PickAction(std::span<const ActionDesc> actions) override;
};

} // namespace KVB::Dravik::AI
