#pragma once

#include "game/ActionDesc.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace KVB::Dravik {
class GameDatabase;
class Player;
} // namespace KVB::Dravik

namespace KVB::Dravik::Rules {

/// What the rules need of the match that runs them.
class INodeOwner {
public:
    /// Null for an id that is not at the table.
    virtual Player* GetPlayerById(int playerId) = 0;
    virtual GameDatabase& GetGameData() = 0;

protected:
    ~INodeOwner() = default;
};

/// A node of the tree that holds the rules of a turn. Inner nodes decide which leaves are live; a live leaf offers one
/// step to the players that meet its conditions. The state of the match is in the game store, never in a node.
class Node {
public:
    enum class State { Undefined = 0, Error = 1, Running = 2, Success = 3, Canceled = 4 };

    struct ActionRequestData {
        int playerId = 0;
        int nodeId = 0;
        ActionMove move;
    };

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    /// Unique for the life of the process, and never 0.
    int NodeId() const { return m_NodeId; }
    State CurrentState() const { return m_State; }
    int Depth() const { return m_Depth; }
    bool IsRunning() const { return m_State == State::Running; }
    INodeOwner& Owner() const { return *m_Owner; }
    GameDatabase& GameData() const { return m_Owner->GetGameData(); }

    /// Call once on the root, when the tree is complete.
    virtual void Initialise(INodeOwner& owner, int depth);
    virtual void Reset() { m_State = State::Undefined; }
    /// The weight of this node's offer when the requests of several players compete.
    virtual int GetPriority() const = 0;
    /// Whether the live part below this node offers anything to anybody.
    virtual bool IsAnyActionAvailable() const = 0;
    /// Appends the player's offers in tree order.
    virtual void GetAvailableActions(std::vector<ActionDesc>& actions, int playerId) const = 0;
    /// The leaf with that id if it has an offer for the player, or null.
    virtual const Node* GetAvailableActionById(int nodeId, int playerId) const = 0;
    virtual bool IsActionMoveLegal(const ActionRequestData& request) const = 0;
    /// Plays the move and commits every choice on the way to its leaf. False when no live leaf takes it.
    virtual bool ApplyAction(const ActionRequestData& actionToPerform) = 0;
    virtual void OnPlayerPerformedAction(int actionId, int playerId) = 0;
    virtual void OnGUI() const;
    virtual void SetDepth(int depth) { m_Depth = depth; }

    /// Runs the node for one frame, starting it first unless it is running.
    State Tick();
    void Start();
    /// One step alone: the node's own state does not take the result.
    State Update() { return OnUpdate(); }
    void Stop() { OnStop(); }
    /// Does nothing to a node that is not running.
    void Cancel();

    /// Labels a node where the tree is built. The name is not kept.
    void SetDebugName(std::string_view /*name*/) {}

    Player* GetPlayerById(int playerId) const { return m_Owner->GetPlayerById(playerId); }
    bool IsCurrentPlayer(int playerId) const;
    bool IsPassivePlayer(int playerId) const { return !IsCurrentPlayer(playerId); }

protected:
    virtual void OnStart() = 0;
    virtual State OnUpdate() = 0;
    virtual void OnStop() = 0;

    /// This node's own line of the debug view.
    void DrawLine(bool hasFailedConditions) const;

private:
    static inline int s_NodeIdCounter = 1;

    int m_NodeId = s_NodeIdCounter++;
    State m_State = State::Undefined;
    int m_Depth = 0;
    INodeOwner* m_Owner = nullptr;
};

namespace NodeExtensions {

inline void Add(std::vector<ActionDesc>& actions, std::initializer_list<ActionDesc> offers) {
    actions.insert(actions.end(), offers);
}

} // namespace NodeExtensions

namespace ActionExtensions {

/// On a tie the current node stays.
inline const Node& GetPrioritizedAction(const Node& current, const Node& replacement) {
    return current.GetPriority() < replacement.GetPriority() ? replacement : current;
}

} // namespace ActionExtensions

} // namespace KVB::Dravik::Rules
