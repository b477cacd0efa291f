/*
 * Holds one computer player's grid of cards against places, together with a score for each card
 * and the sets of cards that others have shown. The constructor fixes the order of rows and
 * columns, and the cells, scores and sets are all addressed by that order afterwards. Inference
 * rules read the grid through the visiting walks and write to it by index, and
 * RunInferenceAlgorithms repeats them until a whole round finds nothing. Evaluators fill the
 * scores one category at a time, apart from the flags.
 */
#include "ai/knowledge/AIZareSheet.h"

#include "ai/AIPlayer.h"
#include "ai/choice/CardEvaluators.h"
#include "ai/knowledge/InferenceRules.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"

#include <algorithm>
#include <stdexcept>

namespace KVB::Dravik::AI {
namespace {

using enum AIZareSheetFlag;

// An id, not an index: looking it up gives column 0, whereas the -1 that PlaceOf returns means
// that nothing was found.
constexpr int kEnvelopePlayerId = -1;

/// -1 when the list does not hold the value.
int PlaceOf(std::span<const int> list, int value) {
    const auto found = std::ranges::find(list, value);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

// The name is checked before anything is added, so a duplicate leaves the registry as it was.
// Appending to a vector keeps the order of registration, which is the order in which rules run.
void Register(auto& registry, std::string name, auto algorithm) {
    if (std::ranges::any_of(registry, [&](const auto& entry) { return entry.first == name; }))
        throw std::invalid_argument(fmt::format("[AIZareSheet] The name \"{}\" is already in use.", name));
    registry.emplace_back(std::move(name), std::move(algorithm));
}

} // namespace

int AIZareSheetCardSetExtensions::CountFlags(std::span<const AIZareSheetItem> items, AIZareSheetFlag flag) {
    return static_cast<int>(std::ranges::count(items, flag, &AIZareSheetItem::flag));
}

int AIZareSheetCardSetExtensions::GetFirstItemIndexWithFlag(std::span<const AIZareSheetItem> items,
                                                            AIZareSheetFlag flag) {
    const auto found = std::ranges::find(items, flag, &AIZareSheetItem::flag);
    // Gives the row in the sheet, not the position within the set: for rows 3, 8 and 14 with the
    // flag on the second, the result is 8.
    return found != items.end() ? found->itemIndex : -1;
}

// The braces make a list holding the envelope's id; parentheses would ask for a vector of that
// size. Seats follow from column 1, so players 4, 7 and 9 with owner 7 give the columns -1, 4, 7,
// 9 and an own index of 2.
AIZareSheet::AIZareSheet(AIPlayer& player, std::span<const AICategoryCardSet> cardSets, std::span<const int> playerIds)
    : m_Owner(player), m_Players{kEnvelopePlayerId} {
    m_Players.insert(m_Players.end(), playerIds.begin(), playerIds.end());
    m_OwnPlayerIndex = GetIndexOfPlayerId(player.PlayerId());

    for (const auto& [category, cardIds] : cardSets) {
        // The start must be read before the cards are appended. Categories of 6, 6 and 9 cards
        // start at rows 0, 6 and 12 and make 21 rows.
        m_Categories.push_back({category, static_cast<int>(m_IndexToCardId.size()), static_cast<int>(cardIds.size())});
        m_IndexToCardId.insert(m_IndexToCardId.end(), cardIds.begin(), cardIds.end());
    }
    // Needs the full lists of cards and players, and must come before the restore, which compares
    // the saved matrix with these dimensions.
    m_Matrix = AIMatrix(static_cast<int>(m_IndexToCardId.size()), static_cast<int>(m_Players.size()));
    m_ItemUtility.resize(m_IndexToCardId.size());

    if (const auto saves = MainController::SaveManager(); saves && saves->IsLoadingFromSave())
        RestoreFromSave();
}

AIZareSheet::~AIZareSheet() = default;

void AIZareSheet::RestoreFromSave() {
    const auto saves = MainController::SaveManager();
    const auto matrix = saves->GetAIMatrixData(m_Owner.PlayerId());
    // Only the dimensions are compared. When they differ, the saved sets are not read either, and
    // the owner's hand is all that gets ticked.
    if (!matrix || matrix->Rows() != NumItems() || matrix->Columns() != NumPlayers()) {
        // No deal will come to tell the player its own cards.
        Log::Warning("[AIZareSheet] The saved match holds no knowledge for player {}.", m_Owner.PlayerId());
        MarkOwnHand();
        return;
    }
    m_Matrix = *matrix;
    if (const auto sets = saves->GetAIPossibleSets(m_Owner.PlayerId()))
        std::ranges::copy_if(*sets, std::back_inserter(m_PossibleCardSets),
                             [this](const PossibleCardSet& set) { return IsSoundSet(set); });
}

// VisitCardSets turns each card into a row, which throws for an unknown card, and uses the owner
// as a column. A set that fails here would therefore upset every later walk, so the restore drops
// it.
bool AIZareSheet::IsSoundSet(const PossibleCardSet& set) const {
    return set.CardOwnerPlayerIndex > EnvelopePlayerIndex && set.CardOwnerPlayerIndex < NumPlayers() &&
           std::ranges::all_of(set.CardIds, [this](int cardId) { return PlaceOf(m_IndexToCardId, cardId) >= 0; });
}

GameDatabase& AIZareSheet::GameData() const {
    return m_Owner.GameData();
}

int AIZareSheet::GetIndexOfCardId(int cardId) const {
    const int index = PlaceOf(m_IndexToCardId, cardId);
    if (index < 0)
        throw std::out_of_range(fmt::format("[AIZareSheet] Card {} is not in the match.", cardId));
    return index;
}

int AIZareSheet::GetIndexOfPlayerId(int playerId) const {
    return PlaceOf(m_Players, playerId);
}

// A category without rows in this match gives an empty range, so loops over it simply do nothing.
std::ranges::iota_view<int, int> AIZareSheet::ItemsOfCategory(DravikCardCategory category) const {
    const auto found = std::ranges::find(m_Categories, category, &Category::kind);
    return found != m_Categories.end() ? std::views::iota(found->startingIndex, found->startingIndex + found->numItems)
                                       : std::views::iota(0, 0);
}

DravikCardCategory AIZareSheet::GetCategoryOfCardId(int cardId) const {
    const int index = GetIndexOfCardId(cardId);
    // Categories lie in ascending row order, so the first one that ends beyond the row holds it
    // and its start needs no check. With starts 0, 6 and 12, row 7 is past the first end (6) but
    // before the second (12). The search cannot fail, because an unknown card has already thrown.
    const auto holdsRow = [index](const Category& rows) { return index < rows.startingIndex + rows.numItems; };
    return std::ranges::find_if(m_Categories, holdsRow)->kind;
}

int AIZareSheet::GetSequenceDistanceToOtherPlayer(int otherPlayerIndex) const {
    if (otherPlayerIndex == EnvelopePlayerIndex)
        return 0;
    const int distance = otherPlayerIndex - m_OwnPlayerIndex;
    // The envelope's column is not a seat, hence the minus one. With four columns and the owner in
    // column 3, column 1 gives 1 - 3 = -2, then -2 + 4 - 1 = 1: the next seat round the table.
    return distance < 0 ? distance + NumPlayers() - 1 : distance;
}

AIZareSheetFlag AIZareSheet::GetFlagByIndex(int itemIndex, int playerIndex) const {
    return static_cast<AIZareSheetFlag>(m_Matrix(itemIndex, playerIndex));
}

void AIZareSheet::SetFlagByIndex(int itemIndex, int playerIndex, AIZareSheetFlag flag) {
    m_Matrix(itemIndex, playerIndex) = static_cast<char16_t>(flag);
}

void AIZareSheet::SetFlag(int cardId, int playerId, AIZareSheetFlag flag) {
    SetFlagByIndex(GetIndexOfCardId(cardId), GetIndexOfPlayerId(playerId), flag);
}

void AIZareSheet::MarkOwnHand() {
    for (const int cardId : GameData().GetPlayerHand(m_Owner.PlayerId()))
        SetFlag(cardId, m_Owner.PlayerId(), HasCard);
}

// Ticks and crosses already made are left alone. The result is true only when a cell was written,
// which the repetition in RunInferenceAlgorithms depends on.
bool AIZareSheet::FlagAllUnknownsInCategoryOfPlayerIndex(DravikCardCategory category, int playerIndex,
                                                         AIZareSheetFlag flag) {
    bool hasChanged = false;
    for (const int item : ItemsOfCategory(category)) {
        if (GetFlagByIndex(item, playerIndex) == Unknown) {
            SetFlagByIndex(item, playerIndex, flag);
            hasChanged = true;
        }
    }
    return hasChanged;
}

// The owner is kept as a column rather than an id, the form that VisitCardSets and the saved sets
// use. Equal sets are not merged.
void AIZareSheet::AddPossibleCardSet(std::vector<int> cardIds, int cardOwnerPlayerId) {
    m_PossibleCardSets.push_back({std::move(cardIds), GetIndexOfPlayerId(cardOwnerPlayerId)});
}

int AIZareSheet::GetEnvelopeCardIdOfCategory(DravikCardCategory category) const {
    for (const int item : ItemsOfCategory(category) | std::views::reverse)
        if (GetFlagByIndex(item, EnvelopePlayerIndex) == HasCard)
            return GetCardIdOfIndex(item);
    return kNoCard;
}

// Each flag is read just before its call, so a visitor may write to the sheet during the walk, as
// the crossing-out rules do.
void AIZareSheet::VisitItemsOfPlayer(const IAIZareSheetVisitor& visitor, int playerIndex) const {
    for (int item = 0; item < NumItems(); ++item)
        if (!visitor(item, playerIndex, GetFlagByIndex(item, playerIndex)))
            return;
}

void AIZareSheet::VisitItemsOfPlayerAndCategory(const IAIZareSheetVisitor& visitor, int playerIndex,
                                                DravikCardCategory category) const {
    for (const int item : ItemsOfCategory(category))
        if (!visitor(item, playerIndex, GetFlagByIndex(item, playerIndex)))
            return;
}

void AIZareSheet::VisitItemWithAllPlayers(const IAIZareSheetVisitor& visitor, int itemIndex) const {
    for (int player = 0; player < NumPlayers(); ++player)
        if (!visitor(itemIndex, player, GetFlagByIndex(itemIndex, player)))
            return;
}

void AIZareSheet::VisitItemUtilitiesOfCategory(const IAIZareSheetUtilityVisitor& visitor,
                                               DravikCardCategory category) const {
    for (const int item : ItemsOfCategory(category))
        if (!visitor(item, m_ItemUtility[item]))
            return;
}

void AIZareSheet::VisitCardSets(const IAIZareSheetCardSetVisitor& visitor) {
    std::vector<PossibleCardSet> kept;
    std::vector<AIZareSheetItem> items;
    for (const PossibleCardSet& set : m_PossibleCardSets) {
        items.clear();
        for (const int cardId : set.CardIds) {
            const int item = GetIndexOfCardId(cardId);
            items.push_back({GetFlagByIndex(item, set.CardOwnerPlayerIndex), item});
        }
        (visitor(items, set.CardOwnerPlayerIndex) ? m_DismissedCardSets : kept).push_back(set);
    }
    // Replaced only after the loop, which is still walking the old list. A visitor may change
    // flags, but must not add or replace possible sets.
    m_PossibleCardSets = std::move(kept);
}

void AIZareSheet::Evaluate(IAIZareSheetItemEvaluator& evaluator) {
    for (const Category& category : m_Categories)
        Evaluate(evaluator, category.kind);
}

void AIZareSheet::Evaluate(IAIZareSheetItemEvaluator& evaluator, DravikCardCategory category) {
    // Runs once for each category, even when all of them are scored, so an evaluator can prepare
    // for just the rows that follow.
    evaluator.PreProcess(*this, category);
    for (const int item : ItemsOfCategory(category))
        m_ItemUtility[item] = evaluator.Evaluate(*this, item);
    evaluator.PostProcess(*this, category);
}

void AIZareSheet::AddInferenceAlgorithm(std::string name, std::shared_ptr<IAIZareSheetInference> rule) {
    Register(m_InferenceAlgorithms, std::move(name), std::move(rule));
}

void AIZareSheet::AddEvaluationAlgorithm(std::string name, std::shared_ptr<IAIZareSheetItemEvaluator> evaluator) {
    Register(m_EvaluationAlgorithms, std::move(name), std::move(evaluator));
}

void AIZareSheet::RunInferenceAlgorithms() {
    // Rules only ever fill unknown cells, so this ends.
    for (bool hasChanged = true; hasChanged;) {
        hasChanged = false;
        // The |= always calls the rule, where a short-circuiting || would skip the rest after the
        // first change. A rule that reported a change without filling a cell would keep this loop
        // running for ever.
        for (const auto& [name, rule] : m_InferenceAlgorithms)
            hasChanged |= rule->Run(*this);
    }
}

} // namespace KVB::Dravik::AI
