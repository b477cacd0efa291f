#pragma once

#include "game/actions/Action.h"

#include <memory>

namespace KVB::Dravik {
class AIPlayer;
}

namespace KVB::Dravik::Actions {

/// The action with which a step is played on the screens; null for a value that is no step.
std::unique_ptr<Action> CreateHumanAction(ActionType type);

/// The action that presents a computer player's step; null for a value that is no step.
std::unique_ptr<Action> CreateComputerAction(ActionType type, AIPlayer& player);

} // namespace KVB::Dravik::Actions
