#pragma once

#include <array>
#include <cstddef>

namespace KVB::Dravik {

enum class DravikCardCategory { Weapon = 0, Character = 1, Room = 2 };

inline constexpr std::array kCardCategories{DravikCardCategory::Weapon, DravikCardCategory::Character,
                                            DravikCardCategory::Room};

/// Stands where a card id is expected and there is no card.
inline constexpr int kNoCard = -1;

/// The place of a category in arrays that hold one entry per category, such as the envelope.
constexpr std::size_t IndexOf(DravikCardCategory category) {
    return static_cast<std::size_t>(category);
}

} // namespace KVB::Dravik
