#pragma once

#include "game/rules/Conditions.h"
#include "game/rules/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace KVB::Dravik::Rules {

/// A node that stands in for its one child and decides only when that child runs again.
class DecoratorNode : public Node {
public:
    void SetChild(std::unique_ptr<Node> node) { m_Child = std::move(node); }
    Node& Child() const { return *m_Child; }

    void Initialise(INodeOwner& owner, int depth) override;
    void Reset() override;
    int GetPriority() const override { return m_Child->GetPriority(); }
    bool IsAnyActionAvailable() const override { return m_Child->IsAnyActionAvailable(); }
    void GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const override;
    const Node* GetAvailableActionById(int nodeId, int playerId) const override;
    bool IsActionMoveLegal(const ActionRequestData& request) const override;
    bool ApplyAction(const ActionRequestData& actionToPerform) override;
    void OnPlayerPerformedAction(int actionId, int playerId) override;
    void OnGUI() const override;
    void SetDepth(int depth) override;

protected:
    void OnStart() override { m_Child->Start(); }
    void OnStop() override { m_Child->Cancel(); }

private:
    std::unique_ptr<Node> m_Child;
};

struct RetryNodeConfig {
    bool IsRetryOnCancel = false;
};

/// Starts its child again, in the same tick, when the player backs out of it.
class RetryNode final : public DecoratorNode {
public:
    explicit RetryNode(RetryNodeConfig config) : m_Config(config) {}

private:
    State OnUpdate() override;

    RetryNodeConfig m_Config;
};

/// Where a player loop reads the table and writes its progress; all keys are the game store's.
struct PlayerSequenceConfig {
    bool SkipInitialPlayer = false;
    std::string InPlayerSequenceKey;
    std::string InStartPlayerIndexKey;
    std::string OutPlayerSequenceIndexKey;
    std::string OutPlayerSequenceIdKey;
};

/// Runs its child for one player after the other, round the table, while all its repeat conditions hold.
class PlayerSequenceNode final : public DecoratorNode {
public:
    explicit PlayerSequenceNode(PlayerSequenceConfig config) : m_Config(std::move(config)) {}

    /// The conditions already see the next player. Without any, the child runs once.
    void AddRepeatCondition(FlowConditionPtr condition) { m_RepeatConditions.push_back(std::move(condition)); }

private:
    void OnStart() override;
    State OnUpdate() override;

    int ReadIndex(const std::string& key) const;
    int IndexAfter(int index) const;
    /// Writes the index and its player to the store, and returns the player.
    int MoveTo(int index) const;
    bool GoToNextPlayer() const;

    PlayerSequenceConfig m_Config;
    std::vector<FlowConditionPtr> m_RepeatConditions;
};

} // namespace KVB::Dravik::Rules
