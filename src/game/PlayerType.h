#pragma once

namespace KVB::Dravik {

/// A seat as the set-up screens and the saved match name it. A computer seat's `AIType` is the value minus 1.
enum class PlayerType {
    HUMAN = 0,
    AI_EASY = 1,
    AI_MEDIUM = 2,
    AI_HARD = 3,
    AI_CUSTOM = 4,
    AI_KNOWN = 5,
    AI_UNKNOWN = 6,
    AI_RANDOM_KNOWN_UNKNOWN = 7,
    AI_KNOWN_IF_ONE_GAP = 8,
    NOT_PLAYING = 9,
};

} // namespace KVB::Dravik
