/*
 * Keeps the grid of marks and the inferences between them. Ids are turned into grid indices by two
 * maps, filled in the order in which players and cards are added after `Initialise`.
 * `AddSuggestionInfo` is the way in for a mark: it undoes a contradicting tick or cross, writes
 * the new mark and fills in the crosses that follow from a tick. The source stored with each mark
 * decides what an undo may remove.
 */
#include "ui/sheet/ZareSheetData.h"

namespace KVB::Dravik {

using enum ZareInfoType;

// Starting from a fresh object empties the maps as well, so indices count from 0 again.
void ZareSheetData::Initialise(int numPlayers, int numCardsInGame, int inferenceOptions) {
    *this = {};
    m_Grid = Array2D<ZareSheetCell>(numPlayers, numCardsInGame);
    m_NumCardsInGame = numCardsInGame;
    m_CardCategory.resize(numCardsInGame);
    m_InferenceOptions = inferenceOptions;
}

// The column is the number of players added so far; adding an id again keeps its first column.
void ZareSheetData::AddPlayer(int playerId, int /*numCardsInHand*/) {
    m_MapPlayerToIndex.emplace(playerId, static_cast<int>(m_MapPlayerToIndex.size()));
}

void ZareSheetData::AddCard(int cardId, DravikCardCategory cardCategory) {
    const int index = static_cast<int>(m_MapCardToIndex.size());
    // `at` throws when more cards are added than `Initialise` made room for, before the map or the
    // count changes.
    m_CardCategory.at(index) = cardCategory;
    m_MapCardToIndex.emplace(cardId, index);
    ++m_NumCardsInGameByCategory[IndexOf(cardCategory)];
}

void ZareSheetData::AddSuggestionInfo(Changes& changedCells, const SuggestionInfoType& info) {
    ZareSheetCell& cell = Cell(info.m_PlayerId, info.m_CardId);
    if (cell.m_CellType != Tick && cell.m_CellType != Cross) {
        changedCells.push_back(
            {info.m_PlayerId, info.m_CardId, cell.m_CellType, info.m_ZareInfoType, info.m_SuggestedBy});
    } else if (cell.m_CellType != info.m_ZareInfoType) {
        UndoCell(changedCells, info);
    } else {
        // The same mark again changes nothing to draw, but a firmer source replaces an inferred
        // one. If a tick for one player put an inferred cross on another and the game then reports
        // that cross, it becomes `Game` and survives the undoing of the tick.
        if (info.m_SuggestedBy != SuggestionSource::Inferred)
            cell.m_SuggestedBy = info.m_SuggestedBy;
        return;
    }
    cell.m_CellType = info.m_ZareInfoType;
    cell.m_SuggestedBy = info.m_SuggestedBy;
    AutoFillCrosses(changedCells, info);
}

void ZareSheetData::UndoCell(Changes& changedCells, const SuggestionInfoType& info) {
    ZareSheetCell& cell = Cell(info.m_PlayerId, info.m_CardId);
    if (cell.m_CellType != Tick && cell.m_CellType != Cross)
        return;
    // The box is emptied before the loop below looks through the row.
    const ZareInfoType undone = std::exchange(cell.m_CellType, Empty);
    changedCells.push_back({info.m_PlayerId, info.m_CardId, undone, info.m_ZareInfoType, SuggestionSource::Player});
    if (undone != Tick)
        return;

    for (const auto& [playerId, column] : m_MapPlayerToIndex) {
        ZareSheetCell& other = Cell(playerId, info.m_CardId);
        // Crosses from the player or the game rest on their own evidence and stay.
        if (other.m_CellType == Cross && other.m_SuggestedBy == SuggestionSource::Inferred) {
            changedCells.push_back({playerId, info.m_CardId, Cross, Empty, SuggestionSource::Player});
            other.m_CellType = Empty;
        }
    }
}

void ZareSheetData::AutoFillCrosses(Changes& changedCells, const SuggestionInfoType& info) {
    if (info.m_ZareInfoType != Tick || !(m_InferenceOptions & FillHorizontalCrossesForTick))
        return;

    for (const auto& [playerId, column] : m_MapPlayerToIndex) {
        ZareSheetCell& other = Cell(playerId, info.m_CardId);
        // Existing crosses keep their source. Anything else, a note or another tick included,
        // gives way, and undoing the tick later leaves those boxes empty rather than restoring
        // them.
        if (playerId != info.m_PlayerId && other.m_CellType != Cross) {
            changedCells.push_back({playerId, info.m_CardId, other.m_CellType, Cross, SuggestionSource::Inferred});
            other.m_CellType = Cross;
            other.m_SuggestedBy = SuggestionSource::Inferred;
        }
    }
}

// Takes the column, not the player's id. Number 1 is stored at index 0, and a number outside 1 to
// 5 throws.
void ZareSheetData::SetSubscriptData(int playerIndex, int cardId, int subscript, bool isOn) {
    m_Grid(playerIndex, m_MapCardToIndex.at(cardId)).m_isSubscriptSet.at(subscript - 1) = isOn;
}

const std::array<bool, 5>& ZareSheetData::GetCellSubscriptContent(int playerId, int cardId) const {
    return Cell(playerId, cardId).m_isSubscriptSet;
}

bool ZareSheetData::IsCardTicked(int cardId) const {
    return std::ranges::any_of(m_MapPlayerToIndex,
                               [&](const auto& column) { return GetCellContent(column.first, cardId) == Tick; });
}

int ZareSheetData::GetPlayerIdFromIndex(int index) const {
    for (const auto& [playerId, column] : m_MapPlayerToIndex)
        if (column == index)
            return playerId;
    return -1;
}

// `at` is needed here: `[]` would add an unknown id with index 0 and so return another player's or
// card's box.
ZareSheetCell& ZareSheetData::Cell(int playerId, int cardId) {
    return m_Grid(m_MapPlayerToIndex.at(playerId), m_MapCardToIndex.at(cardId));
}

const ZareSheetCell& ZareSheetData::Cell(int playerId, int cardId) const {
    return m_Grid(m_MapPlayerToIndex.at(playerId), m_MapCardToIndex.at(cardId));
}

} // namespace KVB::Dravik
