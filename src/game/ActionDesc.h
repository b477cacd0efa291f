#pragma once

#include "board/TileLocation.h"
#include "game/ActionType.h"
#include "game/rules/Instructions.h"
#include "game/rules/Moves.h"

#include <string>
#include <variant>
#include <vector>

namespace KVB::Dravik {

/// One face for each die.
using DiceFaces = std::vector<int>;

/// What an offer tells its player; empty for the steps that leave nothing to choose.
using ActionInstruction =
    std::variant<std::monostate, DiceFaces, std::string, Rules::MovePawnInstruction, Rules::SelectSuggestionInstruction,
                 Rules::RespondSuggestionInstruction, Rules::RevealSuggestedCardInstructions,
                 Rules::SelectAccusationCardsInstruction, Rules::RevealAccusationInstruction>;

/// What a player requests an offer with; empty for the steps that leave nothing to choose.
using ActionMove = std::variant<std::monostate, DiceFaces, std::string, TileLocation, Rules::SelectSuggestionMove,
                                Rules::RespondSuggestionMove, Rules::SelectAccusationMove>;

/// The action id with which a player lets a phase go by. No rule node has it.
inline constexpr int kPassActionId = 0;

/// A step that the rules offer to one player.
struct ActionDesc {
    ActionType actionType = ActionType::Undefined;
    int actionId = kPassActionId; ///< The id of the rule node that makes the offer.
    ActionInstruction actionData;

    bool IsActionOfType(ActionType type) const { return actionType == type; }
};

/// The name of the type held, or "null", for messages.
std::string HeldTypeName(const ActionInstruction& instruction);
std::string HeldTypeName(const ActionMove& move);

} // namespace KVB::Dravik
