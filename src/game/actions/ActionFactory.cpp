/*
 * Maps each kind of step to the action class that plays it, with one switch for humans and one for
 * computer players. Both return a new action that the caller owns and must still start, since
 * neither id, owner nor instruction is set here. A new step needs a case in both switches, or one
 * kind of player gets null for it.
 */
#include "game/actions/ActionFactory.h"

#include "game/actions/computer/AIAccusationActions.h"
#include "game/actions/computer/AISuggestionActions.h"
#include "game/actions/computer/AITurnActions.h"
#include "game/actions/human/AccusationActions.h"
#include "game/actions/human/MovePawnAction.h"
#include "game/actions/human/SuggestionActions.h"
#include "game/actions/human/TurnActions.h"

namespace KVB::Dravik::Actions {
namespace {

using enum ActionType;
using std::make_unique;

// Builds a computer action and ties it to its player. The concrete type is needed for SetAIPlayer,
// which the base Action lacks; the result is then converted to the base pointer.
template <class Kind>
std::unique_ptr<Action> MakeFor(AIPlayer& player) {
    auto action = make_unique<Kind>();
    // Set before the action is handed out, so its hooks can count on the player from OnStart
    // onwards.
    action->SetAIPlayer(player);
    return action;
}

} // namespace

std::unique_ptr<Action> CreateHumanAction(ActionType type) {
    switch (type) {
    case Idle: return make_unique<IdleAction>();
    case RollDice: return make_unique<RollDiceAction>();
    case MovePawn: return make_unique<MovePawnAction>();
    case MovementBlocked: return make_unique<LocalMovementBlockedAction>();
    case InitiateSuggestion: return make_unique<SuggestionAction>();
    case SelectSuggestion: return make_unique<SelectSuggestionAction>();
    case RespondSuggestion: return make_unique<RespondToSuggestionAction>();
    case RevealSuggestedCard: return make_unique<RevealSuggestedCardAction>();
    case InitiateAccusation: return make_unique<InitiateAccusationAction>();
    case SelectAccusationCards: return make_unique<SelectAccusationCardsAction>();
    case RevealAccusation: return make_unique<RevealAccusationAction>();
    case EndTurn: return make_unique<EndTurnAction>();
    case StartTurn: return make_unique<StartTurnAction>();
    // Named instead of covered by a default, which lets a compiler warn when a new enumerator has
    // no case.
    case Undefined: break;
    }
    // Reached for Undefined and for a number outside the enumeration, so the caller must check for
    // null.
    return nullptr;
}

std::unique_ptr<Action> CreateComputerAction(ActionType type, AIPlayer& player) {
    switch (type) {
    // Idling is the same for both kinds of player, so this action is not tied to the computer
    // player.
    case Idle: return make_unique<IdleAction>();
    case RollDice: return MakeFor<AIRollDiceAction>(player);
    case MovePawn: return MakeFor<AIMovePawnAction>(player);
    case MovementBlocked: return MakeFor<AIMovementBlockedAction>(player);
    case InitiateSuggestion: return MakeFor<AIInitiateSuggestionAction>(player);
    case SelectSuggestion: return MakeFor<AISelectSuggestionAction>(player);
    case RespondSuggestion: return MakeFor<AIRespondSuggestionAction>(player);
    case RevealSuggestedCard: return MakeFor<AIRevealSuggestedCardAction>(player);
    case InitiateAccusation: return MakeFor<AIInitiateAccusationAction>(player);
    case SelectAccusationCards: return MakeFor<AISelectAccusationAction>(player);
    case RevealAccusation: return MakeFor<AIRevealAccusationAction>(player);
    case EndTurn: return MakeFor<AIEndTurn>(player);
    case StartTurn: return MakeFor<AIStartTurnAction>(player);
    case Undefined: break;
    }
    return nullptr;
}

} // namespace KVB::Dravik::Actions
