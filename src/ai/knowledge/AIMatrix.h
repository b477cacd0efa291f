#pragma once

#include "kit/Array2D.h"

#include <vector>

namespace KVB::Dravik::AI {

// The part of a computer player's knowledge that is saved with the match.

/// What is known about one card and one place.
enum class AIZareSheetFlag : char16_t { Unknown = 0, HasCard = 1, NotCard = 2 };

/// Flags: a row for each card; a column for the envelope and then one for each player.
using AIMatrix = Array2D<char16_t>;

/// A player showed one of these cards to somebody else.
struct PossibleCardSet {
    std::vector<int> CardIds;
    int CardOwnerPlayerIndex = 0; ///< That player's column.

    bool operator==(const PossibleCardSet&) const = default;

    static void StoredFields(auto&& field) {
        field("CardIds", &PossibleCardSet::CardIds);
        field("CardOwnerPlayerIndex", &PossibleCardSet::CardOwnerPlayerIndex);
    }
};

} // namespace KVB::Dravik::AI
