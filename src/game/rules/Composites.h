#pragma once

#include "game/rules/Node.h"

#include <memory>
#include <vector>

namespace KVB::Dravik::Rules {

/// A node with an ordered list of children. Questions and requests go to the children that it holds to be live.
class Composite : public Node {
public:
    void AddChild(std::unique_ptr<Node> node) { m_Children.push_back(std::move(node)); }
    /// The direct child with that node id, or null.
    Node* GetNodeByActionId(int actionId) const;

    void Initialise(INodeOwner& owner, int depth) override;
    void Reset() override;
    int GetPriority() const override { return 0; }
    bool IsAnyActionAvailable() const override;
    void GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const override;
    const Node* GetAvailableActionById(int nodeId, int playerId) const override;
    bool IsActionMoveLegal(const ActionRequestData& request) const override;
    bool ApplyAction(const ActionRequestData& actionToPerform) override;
    void OnGUI() const override;
    void SetDepth(int depth) override;

protected:
    virtual bool IsLive(const Node& child) const = 0;

    /// The first live child that takes the request, or null.
    Node* ApplyToLiveChild(const ActionRequestData& actionToPerform);
    void StartChildren();
    void CancelChildren(const Node* except = nullptr);

    std::vector<std::unique_ptr<Node>> m_Children;
};

/// Runs its children one after the other. A child's successor starts in the tick in which the child succeeds.
class Sequence final : public Composite {
public:
    /// What happens on reaching a child that offers nothing.
    enum class Behaviour { StopIfChildNoActions = 0, SkipChildIfNoActions = 1 };

    explicit Sequence(Behaviour behaviour) : m_Behaviour(behaviour) {}

    void OnPlayerPerformedAction(int actionId, int playerId) override;

private:
    bool IsLive(const Node& child) const override { return &child == m_Current; }
    void OnStart() override;
    State OnUpdate() override;
    void OnStop() override;

    /// Ticks the current child and tells whether it then has something to offer.
    bool TakeCurrent();
    State GoToNextChild();

    Behaviour m_Behaviour;
    std::size_t m_SequenceState = 0;
    Node* m_Current = nullptr;
};

/// Offers what all its children offer, until one of them takes a request; from then on it is that child.
class Select final : public Composite {
public:
    enum class SelectState { RunningSelf = 0, RunningSelectedAction = 1, Finish = 2 };

    bool ApplyAction(const ActionRequestData& actionToPerform) override;
    void OnPlayerPerformedAction(int actionId, int playerId) override;

private:
    bool IsLive(const Node& child) const override;
    void OnStart() override;
    State OnUpdate() override;
    void OnStop() override;

    SelectState m_SelectState = SelectState::RunningSelf;
    Node* m_RunningChild = nullptr;
};

/// Runs all its children at once, until one of them or all of them have finished.
class ParallelNode final : public Composite {
public:
    enum class Runtime { SuccessOnOne = 0, SuccessOnAll = 1 };

    explicit ParallelNode(Runtime runtime) : m_Runtime(runtime) {}

    void OnPlayerPerformedAction(int actionId, int playerId) override;

private:
    bool IsLive(const Node& child) const override;
    void OnStart() override;
    State OnUpdate() override;
    void OnStop() override { CancelChildren(); }

    std::vector<const Node*> m_FinishedNodes;
    Runtime m_Runtime;
};

} // namespace KVB::Dravik::Rules
