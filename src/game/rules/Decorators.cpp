/*
 * Wraps a single child and passes queries, requests and reports straight to it, while subclasses
 * decide what its result means. RetryNode gives a cancelled child another go; PlayerSequenceNode
 * runs the child for one player after another. The child is used without a null check, so it has
 * to be set before Initialise. PlayerSequenceNode keeps its position in the game database rather
 * than in fields, where conditions on the child can read it.
 */
#include "game/rules/Decorators.h"

#include "engine/core/Log.h"
#include "shell/GameDatabase.h"

#include <algorithm>

namespace KVB::Dravik::Rules {

void DecoratorNode::Initialise(INodeOwner& owner, int depth) {
    Node::Initialise(owner, depth);
    m_Child->Initialise(owner, depth + 1);
}

void DecoratorNode::Reset() {
    Node::Reset();
    m_Child->Reset();
}

void DecoratorNode::GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const {
    m_Child->GetAvailableActions(actions, playerId);
}

const Node* DecoratorNode::GetAvailableActionById(int nodeId, int playerId) const {
    return m_Child->GetAvailableActionById(nodeId, playerId);
}

bool DecoratorNode::IsActionMoveLegal(const ActionRequestData& request) const {
    return m_Child->IsActionMoveLegal(request);
}

bool DecoratorNode::ApplyAction(const ActionRequestData& actionToPerform) {
    return m_Child->ApplyAction(actionToPerform);
}

void DecoratorNode::OnPlayerPerformedAction(int actionId, int playerId) {
    m_Child->OnPlayerPerformedAction(actionId, playerId);
}

void DecoratorNode::OnGUI() const {
    DrawLine(false);
    m_Child->OnGUI();
}

void DecoratorNode::SetDepth(int depth) {
    Node::SetDepth(depth);
    m_Child->SetDepth(depth + 1);
}

Node::State RetryNode::OnUpdate() {
    const State result = Child().Tick();
    // The second tick starts the cancelled child afresh within the same update. It happens once
    // per update: if that attempt is cancelled too, Canceled goes up to the parent.
    return result == State::Canceled && m_Config.IsRetryOnCancel ? Child().Tick() : result;
}

void PlayerSequenceNode::OnStart() {
    int index = ReadIndex(m_Config.InStartPlayerIndexKey);
    Log::Info("[PlayerSequenceNode] Start at index [{}]", index);
    if (m_Config.SkipInitialPlayer) {
        index = IndexAfter(index);
        Log::Info("[PlayerSequenceNode] Skip initial index to [{}]", index);
    }
    // The keys have to be written before the base class takes over, so that conditions on the
    // child already see the first player.
    const int playerId = MoveTo(index);
    Log::Info("[PlayerSequenceNode] Sequence start value is [{}]", playerId);
    DecoratorNode::OnStart();
}

Node::State PlayerSequenceNode::OnUpdate() {
    // Any result but Running ends this player's go, a cancelled child included.
    if (Child().Tick() == State::Running)
        return State::Running;
    Log::Info("[PlayerSequenceNode] Child finished. Go to next index and check if we need to repeat.");
    // On a repeat the child is not ticked again here; it starts for the new player in the next
    // update.
    return GoToNextPlayer() ? State::Running : State::Success;
}

int PlayerSequenceNode::ReadIndex(const std::string& key) const {
    const int index = GameData().GetAsInt(key);
    if (index < 0)
        Log::Error("[PlayerSequenceNode] Failed to get sequence start index. Index [{}] is negative!", index);
    // A negative index is logged and read as 0, so a start of -1 with SkipInitialPlayer set begins
    // at seat 1 if there is one.
    return std::max(index, 0);
}

int PlayerSequenceNode::IndexAfter(int index) const {
    const int count = static_cast<int>(GameData().GetAsIntArray(m_Config.InPlayerSequenceKey).size());
    // Wraps round at the end: with three players, 1 leads to 2 and 2 leads to 0.
    return index + 1 < count ? index + 1 : 0;
}

int PlayerSequenceNode::MoveTo(int index) const {
    const int playerId = GameData().GetAsIntArray(m_Config.InPlayerSequenceKey).at(index);
    GameData().SetInt(m_Config.OutPlayerSequenceIndexKey, index);
    GameData().SetInt(m_Config.OutPlayerSequenceIdKey, playerId);
    return playerId;
}

bool PlayerSequenceNode::GoToNextPlayer() const {
    const int index = IndexAfter(ReadIndex(m_Config.OutPlayerSequenceIndexKey));
    // The new position is written before the conditions are tested, so they judge the player who
    // would come next. The keys keep that player even when the loop stops.
    const int playerId = MoveTo(index);
    const auto holds = [this](const auto& condition) { return condition->IsSatisfied(GameData()); };
    // The check for an empty list is needed because all_of is true for no conditions, which would
    // repeat without end. Without conditions the child runs for one player.
    const bool repeat = !m_RepeatConditions.empty() && std::ranges::all_of(m_RepeatConditions, holds);
    Log::Info("[PlayerSequenceNode] Next index [{}] value [{}].{}", index, playerId, repeat ? "Repeat" : "Stop");
    return repeat;
}

} // namespace KVB::Dravik::Rules
