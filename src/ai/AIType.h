#pragma once

namespace KVB::Dravik::AI {

/// How a computer seat plays. The set-up screen offers the first three; the rest are test profiles.
enum class AIType {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Custom = 3,
    Known = 4,
    Unknown = 5,
    RandomKnownUnknown = 6,
    KnownIfOneGap = 7,
};

} // namespace KVB::Dravik::AI
