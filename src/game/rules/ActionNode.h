#pragma once

#include "game/rules/Conditions.h"
#include "game/rules/Node.h"

#include <typeinfo>
#include <vector>

namespace KVB::Dravik::Rules {

/// A leaf of the rules: it offers one step, and runs until a player reports that step performed.
class ActionBaseNode : public Node {
public:
    enum class ActionState { Stopped = 0, Running = 1, Performed = 2, AbortedByPlayer = 3 };

    explicit ActionBaseNode(ActionType actionType) : m_ActionType(actionType) {}

    ActionType ActionTypeId() const { return m_ActionType; }
    void AddCondition(ConditionPtr condition) { m_Conditions.push_back(std::move(condition)); }
    /// The leaf will finish as cancelled.
    void MarkActionAbortedByPlayer() { m_IsAbortedByPlayer = true; }

    int GetPriority() const override { return static_cast<int>(m_ActionType); }
    bool IsAnyActionAvailable() const override;
    void GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const override;
    const Node* GetAvailableActionById(int nodeId, int playerId) const override;
    void OnPlayerPerformedAction(int actionId, int playerId) override;

    virtual bool MatchConditions(int playerId) const;
    virtual ActionInstruction GetActionInstructionData(int /*playerId*/) const { return {}; }

protected:
    enum class RequestStage { Validation, Application };

    void LogWrongMove(RequestStage stage, const std::type_info& expected, const ActionMove& move) const;

private:
    void OnStart() override;
    State OnUpdate() override;
    void OnStop() override;

    ActionState m_ActionState = ActionState::Stopped;
    ActionType m_ActionType;
    std::vector<ConditionPtr> m_Conditions;
    bool m_IsAbortedByPlayer = false;
};

/// The move of a step that leaves nothing to choose.
using NoMove = std::monostate;

/// A leaf whose requests carry a `Move`. It looks at the move alone: who may ask, and when, is settled above it.
template <typename Move = NoMove>
class ActionNode : public ActionBaseNode {
public:
    using ActionBaseNode::ActionBaseNode;

    bool IsActionMoveLegal(const ActionRequestData& request) const final {
        const Move* move = MoveOf(request, RequestStage::Validation);
        return move && IsMoveLegal(request.playerId, *move);
    }

    bool ApplyAction(const ActionRequestData& actionToPerform) final {
        const Move* move = MoveOf(actionToPerform, RequestStage::Application);
        return move && ApplyMove(actionToPerform.playerId, *move);
    }

protected:
    virtual bool IsMoveLegal(int /*playerId*/, const Move& /*move*/) const { return true; }
    virtual bool ApplyMove(int /*playerId*/, const Move& /*move*/) { return true; }

private:
    const Move* MoveOf(const ActionRequestData& request, RequestStage stage) const {
        if (request.nodeId != NodeId())
            return nullptr;
        const Move* move = std::get_if<Move>(&request.move);
        if (!move)
            LogWrongMove(stage, typeid(Move), request.move);
        return move;
    }
};

} // namespace KVB::Dravik::Rules
