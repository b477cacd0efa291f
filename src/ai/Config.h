#pragma once

namespace KVB::Dravik::AI {

/// Switches for testing the game.
struct Config {
    /// The computer plays every seat, with its pauses cut short.
    static inline bool IsPureAI = false;
    /// The human plays the computer's seats too.
    static inline bool IsPureHuman = false;
    /// Every computer player accuses at its next chance.
    static inline bool ForceAccusationNextTurn = false;
};

} // namespace KVB::Dravik::AI
