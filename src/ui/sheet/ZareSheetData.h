#pragma once

#include "game/DravikCardCategory.h"
#include "kit/Array2D.h"

#include <array>
#include <map>
#include <vector>

namespace KVB::Dravik {

/// The mark in a box. A tick says that the opponent holds the card and a cross that they do not; the rest are notes.
enum class ZareInfoType { Empty, Tick, Cross, ExclamationMark, QuestionMark };

/// Who put a mark there.
enum class SuggestionSource { Player, Game, Inferred };

/// The mark on a whole row.
enum class AccusationMarkType { None, CrossedOut, Circled, YouHave };

/// One box of the sheet.
struct ZareSheetCell {
    ZareInfoType m_CellType = ZareInfoType::Empty;
    SuggestionSource m_SuggestedBy = SuggestionSource::Player;
    /// The small numbers 1 to 5.
    std::array<bool, 5> m_isSubscriptSet{};

    bool operator==(const ZareSheetCell&) const = default;

    static void StoredFields(auto&& field) {
        field("m_CellType", &ZareSheetCell::m_CellType);
        field("m_SuggestedBy", &ZareSheetCell::m_SuggestedBy, int{});
        field("m_isSubscriptSet", &ZareSheetCell::m_isSubscriptSet);
    }
};

/// The local player's notes: a box for each opponent and card.
struct ZareSheetData {
    /// By the opponent's index, then by the card's.
    Array2D<ZareSheetCell> m_Grid;
    int m_NumCardsInGame = 0;
    std::array<int, 3> m_NumCardsInGameByCategory{};
    std::vector<DravikCardCategory> m_CardCategory;
    std::map<int, int> m_MapPlayerToIndex;
    std::map<int, int> m_MapCardToIndex;
    int m_InferenceOptions = 0;

    bool operator==(const ZareSheetData&) const = default;

    static void StoredFields(auto&& field) {
        field("m_Grid", &ZareSheetData::m_Grid);
        field("m_NumCardsInGame", &ZareSheetData::m_NumCardsInGame);
        field("m_NumCardsInGameByCategory", &ZareSheetData::m_NumCardsInGameByCategory);
        field("m_CardCategory", &ZareSheetData::m_CardCategory);
        field("m_MapPlayerToIndex", &ZareSheetData::m_MapPlayerToIndex);
        field("m_MapCardToIndex", &ZareSheetData::m_MapCardToIndex);
        field("m_InferenceOptions", &ZareSheetData::m_InferenceOptions);
    }
};

} // namespace KVB::Dravik
