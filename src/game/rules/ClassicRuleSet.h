#pragma once

#include "game/rules/Node.h"

#include <memory>

/// The rules of one turn of the classic game, and the pieces they are made of. Every call makes a tree of its own.
namespace KVB::Dravik::Rules::ClassicRuleSet {

/// The whole turn, initialised for its owner. With `skipSuggestion` it ends as soon as the pawn has moved.
std::unique_ptr<Node> CreateClassicDravikVersion1(INodeOwner& owner, bool skipSuggestion);

std::unique_ptr<Node> CreateRollMoveSuggestionSequence(bool skipSuggestion);
std::unique_ptr<Node> CreateMovementBlockedSequence();
/// A suggestion if the move ended in a room, then accusing or ending the turn.
std::unique_ptr<Node> CreateAfterMoveSuggestionSequence();
/// A suggestion without moving first. The classic turn does not use it.
std::unique_ptr<Node> CreateInstantSuggestionSequence();
std::unique_ptr<Node> CreateSuggestionFlow(bool requiresInitiateButton);
std::unique_ptr<Node> CreateAccuseOrEndTurnSelection(bool onlyIfMovementIsBlocked);
std::unique_ptr<Node> CreateAccusationSequence(bool onlyIfMovementIsBlocked);

} // namespace KVB::Dravik::Rules::ClassicRuleSet
