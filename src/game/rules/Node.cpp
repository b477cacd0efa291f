/*
 * Drives a node of the rules tree through its life. Tick starts a node that is not running, takes
 * its new state from the virtual OnUpdate and calls OnStop once that state is no longer Running;
 * Cancel ends a running node early. Initialise has to come first, because the owner it stores is
 * dereferenced for game data and players.
 */
#include "game/rules/Node.h"

#include "engine/core/Names.h"
#include "engine/debug/DebugGui.h"
#include "shell/GameDatabase.h"

#include <fmt/format.h>

namespace KVB::Dravik::Rules {

void Node::Initialise(INodeOwner& owner, int depth) {
    m_Owner = &owner;
    m_Depth = depth;
}

Node::State Node::Tick() {
    if (!IsRunning())
        Start();
    m_State = OnUpdate();
    // A node may start and finish within one tick; the next tick then starts it afresh.
    if (!IsRunning())
        OnStop();
    return m_State;
}

void Node::Start() {
    // Set before OnStart, so that code called from there already finds the node running.
    m_State = State::Running;
    OnStart();
}

void Node::Cancel() {
    if (!IsRunning())
        return;
    m_State = State::Canceled;
    OnStop();
}

bool Node::IsCurrentPlayer(int playerId) const {
    return playerId == GameData().GetAsInt("CurrentPlayerId");
}

void Node::OnGUI() const {
    DrawLine(IsRunning() && !IsAnyActionAvailable());
}

void Node::DrawLine(bool hasFailedConditions) const {
    constexpr int kIndentPerLevel = 3;
    constexpr Color kWarning{1, 0.8f, 0.2f, 1}, kDimmed{0.6f, 0.6f, 0.6f, 1};
    const auto draw = [this](std::string_view state, Color colour) {
        // Padding an empty string makes the indent: depth 2 gives six spaces.
        DebugGui::Label(fmt::format("{:{}}[{}] {}", "", m_Depth * kIndentPerLevel, TypeName(typeid(*this)), state),
                        colour);
    };
    if (hasFailedConditions)
        draw("Conditions failed", kWarning);
    else
        draw(m_State == State::Undefined ? "-" : EnumName(m_State), IsRunning() ? kWhite : kDimmed);
}

} // namespace KVB::Dravik::Rules
