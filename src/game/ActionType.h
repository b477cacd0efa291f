#pragma once

#include <string_view>

namespace KVB::Dravik {

/// The steps of a turn. The value doubles as the priority among the requests of one phase: higher wins.
enum class ActionType {
    Undefined = 0,
    Idle = 1,
    RollDice = 2,
    MovePawn = 3,
    MovementBlocked = 4,
    InitiateSuggestion = 5,
    SelectSuggestion = 6,
    RespondSuggestion = 7,
    RevealSuggestedCard = 8,
    InitiateAccusation = 9,
    SelectAccusationCards = 10,
    RevealAccusation = 11,
    EndTurn = 12,
    StartTurn = 13,
};

constexpr std::string_view ToString(ActionType type) {
    switch (type) {
    case ActionType::Undefined: break;
    case ActionType::Idle: return "Idle";
    case ActionType::RollDice: return "RollDice";
    case ActionType::MovePawn: return "MovePawn";
    case ActionType::MovementBlocked: return "MovementBlocked";
    case ActionType::InitiateSuggestion: return "InitiateSuggestion";
    case ActionType::SelectSuggestion: return "SelectSuggestion";
    case ActionType::RespondSuggestion: return "RespondSuggestion";
    case ActionType::RevealSuggestedCard: return "RevealSuggestedCard";
    case ActionType::InitiateAccusation: return "InitiateAccusation";
    case ActionType::SelectAccusationCards: return "SelectAccusationCards";
    case ActionType::RevealAccusation: return "RevealAccusation";
    case ActionType::EndTurn: return "EndTurn";
    case ActionType::StartTurn: return "StartTurn";
    }
    return "Undefined";
}

} // namespace KVB::Dravik
