#pragma once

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

} // namespace KVB::Dravik
