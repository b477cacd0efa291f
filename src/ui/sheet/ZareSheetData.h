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

/// The rules by which one mark leads to others, as bits.
enum InferenceOptionsMask { NoInference = 0, FillHorizontalCrossesForTick = 1 };

/// A mark to enter.
struct SuggestionInfoType {
    int m_PlayerId = 0;
    int m_CardId = 0;
    ZareInfoType m_ZareInfoType = ZareInfoType::Empty;
    SuggestionSource m_SuggestedBy = SuggestionSource::Player;
};

/// A box that must be drawn anew.
struct ChangedZareCell {
    int m_PlayerId = 0;
    int m_CardId = 0;
    ZareInfoType m_PreviousZareInfoType = ZareInfoType::Empty;
    ZareInfoType m_ZareInfoType = ZareInfoType::Empty;
    SuggestionSource m_SuggestedBy = SuggestionSource::Player;

    bool operator==(const ChangedZareCell&) const = default;
};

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

/// The local player's notes: a box for each opponent and card. A player or card that was not added throws
/// `std::out_of_range`.
struct ZareSheetData {
    using Changes = std::vector<ChangedZareCell>;

    /// Makes room for the opponents and the cards, which are then added one by one.
    void Initialise(int numPlayers, int numCardsInGame, int inferenceOptions);
    void AddPlayer(int playerId, int numCardsInHand);
    void AddCard(int cardId, DravikCardCategory cardCategory);

    /// Enters a mark with all that follows from it. These three append what they change.
    void AddSuggestionInfo(Changes& changedCells, const SuggestionInfoType& info);
    /// Takes a tick or a cross back, and with a tick the crosses that were inferred from it.
    void UndoCell(Changes& changedCells, const SuggestionInfoType& info);
    /// What one opponent holds, no other does.
    void AutoFillCrosses(Changes& changedCells, const SuggestionInfoType& info);
    /// `subscript` counts from 1.
    void SetSubscriptData(int playerIndex, int cardId, int subscript, bool isOn);

    ZareInfoType GetCellContent(int playerId, int cardId) const { return Cell(playerId, cardId).m_CellType; }
    const std::array<bool, 5>& GetCellSubscriptContent(int playerId, int cardId) const;
    bool IsCardTicked(int cardId) const;
    /// -1 where there is no such column.
    int GetPlayerIdFromIndex(int index) const;
    int GetNumberOfCardsInGame() const { return m_NumCardsInGame; }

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

private:
    ZareSheetCell& Cell(int playerId, int cardId);
    const ZareSheetCell& Cell(int playerId, int cardId) const;
};

} // namespace KVB::Dravik
