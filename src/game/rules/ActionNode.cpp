/*
 * Runs one step of the rules as a leaf that stays running until it is told that the step was
 * performed. The queries for available actions all pass through MatchConditions, so an override of
 * it changes them together. Applying a move does not end the leaf: that takes
 * OnPlayerPerformedAction with this node's id, after which OnUpdate reports a result.
 */
#include "game/rules/ActionNode.h"

#include "engine/core/Log.h"
#include "engine/core/Names.h"
#include "shell/GameDatabase.h"

#include <algorithm>

namespace KVB::Dravik::Rules {

bool ActionBaseNode::IsAnyActionAvailable() const {
    // Asks about the whole player sequence, not just the player on turn, so a step meant for a
    // responder also counts as available.
    return std::ranges::any_of(GameData().GetPlayerSequence(),
                               [this](int playerId) { return MatchConditions(playerId); });
}

void ActionBaseNode::GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const {
    if (MatchConditions(playerId))
        NodeExtensions::Add(actions, {{m_ActionType, NodeId(), GetActionInstructionData(playerId)}});
}

const Node* ActionBaseNode::GetAvailableActionById(int nodeId, int playerId) const {
    return nodeId == NodeId() && MatchConditions(playerId) ? this : nullptr;
}

void ActionBaseNode::OnPlayerPerformedAction(int actionId, int /*playerId*/) {
    if (actionId == NodeId())
        m_ActionState = ActionState::Performed;
}

bool ActionBaseNode::MatchConditions(int playerId) const {
    return AllSatisfied(m_Conditions, GameData(), playerId);
}

void ActionBaseNode::LogWrongMove(RequestStage stage, const std::type_info& expected, const ActionMove& move) const {
    const bool isValidation = stage == RequestStage::Validation;
    const std::string demand = expected != typeid(NoMove) ? fmt::format("must be of type [{}]", FullTypeName(expected))
                               : isValidation             ? "has to be null"
                                                          : "must be null";
    Log::Error("[{}] Invalid request data{}! Data {}. Provided data is [{}].", FullTypeName(typeid(*this)),
               isValidation ? " for action" : "", demand, HeldTypeName(move));
}

void ActionBaseNode::OnStart() {
    m_IsAbortedByPlayer = false;
    m_ActionState = ActionState::Running;
}

Node::State ActionBaseNode::OnUpdate() {
    if (m_ActionState == ActionState::Running)
        return State::Running;
    // The abort flag does not end the leaf by itself. It is read once the step counts as performed
    // and turns Success into Canceled, which a RetryNode may answer with a new attempt.
    return m_IsAbortedByPlayer ? State::Canceled : State::Success;
}

void ActionBaseNode::OnStop() {
    m_IsAbortedByPlayer = false;
    m_ActionState = ActionState::Stopped;
}

} // namespace KVB::Dravik::Rules
