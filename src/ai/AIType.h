#pragma once

#include <array>
#include <string_view>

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

/// Indexed by `AIType`.
inline constexpr std::array<std::string_view, 8> kAITypeNames{
    "Easy", "Medium", "Hard", "Custom", "Known", "Unknown", "RandomKnownUnknown", "KnownIfOneGap"};

constexpr std::string_view ToString(AIType type) {
    return kAITypeNames.at(static_cast<std::size_t>(type));
}

} // namespace KVB::Dravik::AI
