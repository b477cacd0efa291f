#pragma once

#include <vector>

namespace KVB::Dravik::AI {

// The part of a computer player's knowledge that is saved with the match.

/// What is known about one card and one place.
enum class AIZareSheetFlag : char16_t { Unknown = 0, HasCard = 1, NotCard = 2 };

/// A row for each card; a column for the envelope and then for each player.
struct AIMatrix {
    int rows = 0;
    int columns = 0;
    std::vector<AIZareSheetFlag> cells; ///< Row after row.

    AIMatrix() = default;
    AIMatrix(int rowCount, int columnCount) : rows(rowCount), columns(columnCount), cells(rowCount * columnCount) {}

    AIZareSheetFlag& At(int row, int column) { return cells.at(row * columns + column); }
    AIZareSheetFlag At(int row, int column) const { return cells.at(row * columns + column); }

    bool operator==(const AIMatrix&) const = default;
};

/// A player showed one of these cards to somebody else.
struct PossibleCardSet {
    std::vector<int> CardIds;
    int CardOwnerPlayerIndex = 0; ///< That player's column.

    bool operator==(const PossibleCardSet&) const = default;
};

} // namespace KVB::Dravik::AI
