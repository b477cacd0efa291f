/*
 * Drives groups of child nodes: in order, by choice or side by side. Queries and requests run
 * through the shared Composite code, which asks IsLive which children take part, so each subclass
 * steers them by the state it keeps. A request comes down through ApplyAction and the report that
 * it was performed through OnPlayerPerformedAction; a Select needs them in that order, since it
 * ignores reports until a request has picked its child. OnUpdate turns the children's results into
 * the node's own.
 */
#include "game/rules/Composites.h"

#include <algorithm>

namespace KVB::Dravik::Rules {

Node* Composite::GetNodeByActionId(int actionId) const {
    const auto found = std::ranges::find(m_Children, actionId, &Node::NodeId);
    return found != m_Children.end() ? found->get() : nullptr;
}

void Composite::Initialise(INodeOwner& owner, int depth) {
    Node::Initialise(owner, depth);
    for (const auto& child : m_Children)
        child->Initialise(owner, depth + 1);
}

void Composite::Reset() {
    Node::Reset();
    for (const auto& child : m_Children)
        child->Reset();
}

bool Composite::IsAnyActionAvailable() const {
    return std::ranges::any_of(m_Children,
                               [this](const auto& child) { return IsLive(*child) && child->IsAnyActionAvailable(); });
}

void Composite::GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const {
    for (const auto& child : m_Children)
        if (IsLive(*child))
            child->GetAvailableActions(actions, playerId);
}

const Node* Composite::GetAvailableActionById(int nodeId, int playerId) const {
    for (const auto& child : m_Children)
        if (const Node* leaf = IsLive(*child) ? child->GetAvailableActionById(nodeId, playerId) : nullptr)
            return leaf;
    return nullptr;
}

bool Composite::IsActionMoveLegal(const ActionRequestData& request) const {
    return std::ranges::any_of(m_Children,
                               [&](const auto& child) { return IsLive(*child) && child->IsActionMoveLegal(request); });
}

bool Composite::ApplyAction(const ActionRequestData& actionToPerform) {
    return ApplyToLiveChild(actionToPerform) != nullptr;
}

void Composite::OnGUI() const {
    Node::OnGUI();
    for (const auto& child : m_Children)
        child->OnGUI();
}

void Composite::SetDepth(int depth) {
    Node::SetDepth(depth);
    for (const auto& child : m_Children)
        child->SetDepth(depth + 1);
}

Node* Composite::ApplyToLiveChild(const ActionRequestData& actionToPerform) {
    // Children are tried in list order and the search ends at the first that accepts, so one
    // request is not applied twice even if a later child would take it too.
    for (const auto& child : m_Children)
        if (IsLive(*child) && child->ApplyAction(actionToPerform))
            return child.get();
    return nullptr;
}

void Composite::StartChildren() {
    for (const auto& child : m_Children)
        child->Start();
}

void Composite::CancelChildren(const Node* except) {
    for (const auto& child : m_Children)
        if (child.get() != except)
            child->Cancel();
}

void Sequence::OnPlayerPerformedAction(int actionId, int playerId) {
    if (m_Current)
        m_Current->OnPlayerPerformedAction(actionId, playerId);
}

void Sequence::OnStart() {
    m_SequenceState = 0;
    m_Current = nullptr;
    if (m_Children.empty())
        return;

    // A first child that an earlier run left running must begin afresh, which a tick alone would not make it do.
    m_Current = m_Children.front().get();
    m_Current->Start();
    // A Select starts its children without ticking them. The first child is therefore taken here,
    // so that its actions can be offered before this sequence gets an update of its own.
    if (TakeCurrent())
        return;
    // With no current child the next update reports Success, so a sequence whose first step is
    // closed ends without running the rest.
    if (m_Behaviour == Behaviour::StopIfChildNoActions)
        m_Current = nullptr;
    else
        GoToNextChild();
}

Node::State Sequence::OnUpdate() {
    if (!m_Current)
        return State::Success;
    const State result = m_Current->Tick();
    // Success alone moves on. Canceled or an error goes up to the parent, and the remaining
    // children are not run.
    return result == State::Success ? GoToNextChild() : result;
}

void Sequence::OnStop() {
    if (m_Current)
        m_Current->Cancel();
}

bool Sequence::TakeCurrent() {
    // The tick also starts a child that is not yet running. A child that finishes within this tick
    // counts as offering nothing.
    return m_Current->Tick() == State::Running && m_Current->IsAnyActionAvailable();
}

Node::State Sequence::GoToNextChild() {
    while (++m_SequenceState < m_Children.size()) {
        m_Current = m_Children[m_SequenceState].get();
        if (TakeCurrent())
            return State::Running;
        // Take three children, the second of which offers nothing: skipping goes on to the third,
        // while stopping ends here with the second still current, so that OnStop can cancel it.
        if (m_Behaviour == Behaviour::StopIfChildNoActions)
            return State::Success;
    }
    m_Current = nullptr;
    return State::Success;
}

bool Select::ApplyAction(const ActionRequestData& actionToPerform) {
    Node* chosen = ApplyToLiveChild(actionToPerform);
    if (!chosen)
        return false;
    // IsLive goes by these two fields together, so from here on queries and requests reach the
    // chosen child alone.
    m_RunningChild = chosen;
    m_SelectState = SelectState::RunningSelectedAction;
    CancelChildren(chosen);
    return true;
}

void Select::OnPlayerPerformedAction(int actionId, int playerId) {
    // The state check also guards the pointer, which is null until a request has been taken.
    if (m_SelectState == SelectState::RunningSelectedAction)
        m_RunningChild->OnPlayerPerformedAction(actionId, playerId);
}

bool Select::IsLive(const Node& child) const {
    switch (m_SelectState) {
    case SelectState::RunningSelf: return child.IsRunning();
    case SelectState::RunningSelectedAction: return &child == m_RunningChild;
    case SelectState::Finish: break;
    }
    return false;
}

void Select::OnStart() {
    m_SelectState = SelectState::RunningSelf;
    m_RunningChild = nullptr;
    StartChildren();
}

Node::State Select::OnUpdate() {
    // With no child that could take a request, the node would wait forever, so it succeeds at
    // once.
    if (m_Children.empty())
        return State::Success;
    // While the choice is open the children are not updated. An update after the chosen child has
    // finished counts as an error.
    if (m_SelectState != SelectState::RunningSelectedAction)
        return m_SelectState == SelectState::RunningSelf ? State::Running : State::Error;

    // The chosen child counts as running until this node stops and cancels it.
    const State result = m_RunningChild->Update();
    if (result != State::Running)
        m_SelectState = SelectState::Finish;
    return result;
}

void Select::OnStop() {
    m_SelectState = SelectState::Finish;
    CancelChildren();
}

void ParallelNode::OnPlayerPerformedAction(int actionId, int playerId) {
    for (const auto& child : m_Children)
        child->OnPlayerPerformedAction(actionId, playerId);
}

bool ParallelNode::IsLive(const Node& child) const {
    return std::ranges::find(m_FinishedNodes, &child) == m_FinishedNodes.end();
}

void ParallelNode::OnStart() {
    // IsLive shuts out finished children, so entries kept from an earlier run would bar them from
    // this one.
    m_FinishedNodes.clear();
    StartChildren();
}

Node::State ParallelNode::OnUpdate() {
    for (const auto& child : m_Children) {
        if (!IsLive(*child) || child->Tick() == State::Running)
            continue;
        // Any result but Running counts as finished, Canceled included.
        m_FinishedNodes.push_back(child.get());
        if (m_Runtime == Runtime::SuccessOnOne) {
            CancelChildren();
            return State::Success;
        }
    }
    // A finished child is skipped above and so enters the list once, which makes comparing the
    // sizes enough. Without children, SuccessOnAll succeeds at once, as 0 equals 0.
    const bool allFinished = m_Runtime == Runtime::SuccessOnAll && m_FinishedNodes.size() == m_Children.size();
    return allFinished ? State::Success : State::Running;
}

} // namespace KVB::Dravik::Rules
