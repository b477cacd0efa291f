#pragma once

#include "ai/knowledge/AIMatrix.h"
#include "game/DravikCardCategory.h"

#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <vector>

namespace KVB::Dravik {
class AIPlayer;
class GameDatabase;
} // namespace KVB::Dravik

namespace KVB::Dravik::AI {

class IAIZareSheetInference;
class IAIZareSheetItemEvaluator;

struct AICategoryCardSet {
    DravikCardCategory Category{};
    std::vector<int> CardIds;
};

/// One card of a possible set, as it stands in the column of the set's owner.
struct AIZareSheetItem {
    AIZareSheetFlag flag{};
    int itemIndex = 0;
};

namespace AIZareSheetCardSetExtensions {
int CountFlags(std::span<const AIZareSheetItem> items, AIZareSheetFlag flag);
/// -1 when no member has the flag.
int GetFirstItemIndexWithFlag(std::span<const AIZareSheetItem> items, AIZareSheetFlag flag);
} // namespace AIZareSheetCardSetExtensions

/// Sees one cell; returns false to end the walk.
using IAIZareSheetVisitor = std::function<bool(int cardIndex, int playerIndex, AIZareSheetFlag flag)>;
/// Sees the score of one row; returns false to end the walk.
using IAIZareSheetUtilityVisitor = std::function<bool(int cardIndex, int utility)>;
/// Sees one possible set; returns true to dismiss it.
using IAIZareSheetCardSetVisitor = std::function<bool(std::span<const AIZareSheetItem> cardSet, int owningPlayerIndex)>;

/// What one computer player knows about where the cards are. An item index is a row, which stands for a card; a player
/// index is a column, which stands for the envelope (0) or a seat. Cards and players outside the match throw.
class AIZareSheet {
public:
    using PossibleCardSet = AI::PossibleCardSet;

    static constexpr int EnvelopePlayerIndex = 0;

    /// Starts from the saved knowledge when the match is a continued one.
    AIZareSheet(AIPlayer& player, std::span<const AICategoryCardSet> cardSets, std::span<const int> playerIds);
    ~AIZareSheet();

    AIPlayer& Owner() const { return m_Owner; }
    GameDatabase& GameData() const;
    int OwnPlayerIndex() const { return m_OwnPlayerIndex; }
    /// The number of columns, the envelope's included.
    int NumPlayers() const { return m_Matrix.Columns(); }
    int NumItems() const { return m_Matrix.Rows(); }

    int GetIndexOfCardId(int cardId) const;
    int GetCardIdOfIndex(int itemIndex) const { return m_IndexToCardId.at(itemIndex); }
    /// -1 for a player who is not in the match.
    int GetIndexOfPlayerId(int playerId) const;
    int GetPlayerIdOfIndex(int playerIndex) const { return m_Players.at(playerIndex); }
    /// The rows of a category, in the order of the deck.
    std::ranges::iota_view<int, int> ItemsOfCategory(DravikCardCategory category) const;
    DravikCardCategory GetCategoryOfCardId(int cardId) const;
    /// Seats from the owner, who is at 0, on round the table. The envelope is at 0 too.
    int GetSequenceDistanceToOtherPlayer(int otherPlayerIndex) const;

    AIZareSheetFlag GetFlagByIndex(int itemIndex, int playerIndex) const;
    void SetFlagByIndex(int itemIndex, int playerIndex, AIZareSheetFlag flag);
    void SetFlag(int cardId, int playerId, AIZareSheetFlag flag);
    /// Ticks the cards that the store gives to the owner.
    void MarkOwnHand();
    /// Returns whether any cell changed.
    bool FlagAllUnknownsInCategoryOfPlayerIndex(DravikCardCategory category, int playerIndex, AIZareSheetFlag flag);
    void AddPossibleCardSet(std::vector<int> cardIds, int cardOwnerPlayerId);
    /// The last card of the category that is ticked for the envelope, or `kNoCard`.
    int GetEnvelopeCardIdOfCategory(DravikCardCategory category) const;

    void VisitItemsOfPlayer(const IAIZareSheetVisitor& visitor, int playerIndex) const;
    void VisitItemsOfPlayerAndCategory(const IAIZareSheetVisitor& visitor, int playerIndex,
                                       DravikCardCategory category) const;
    /// The envelope comes first.
    void VisitItemWithAllPlayers(const IAIZareSheetVisitor& visitor, int itemIndex) const;
    void VisitItemUtilitiesOfCategory(const IAIZareSheetUtilityVisitor& visitor, DravikCardCategory category) const;
    /// Each set is seen once, with the flags as the visitor has left them so far.
    void VisitCardSets(const IAIZareSheetCardSetVisitor& visitor);

    /// Scores every card, or those of one category. A score stays until its card is scored again.
    void Evaluate(IAIZareSheetItemEvaluator& evaluator);
    void Evaluate(IAIZareSheetItemEvaluator& evaluator, DravikCardCategory category);
    int GetUtilityOfCardById(int cardId) const { return m_ItemUtility[GetIndexOfCardId(cardId)]; }

    /// A name may be used once. Rules run in the order in which they were added.
    void AddInferenceAlgorithm(std::string name, std::shared_ptr<IAIZareSheetInference> rule);
    /// Offers a scorer in the debug view. A name may be used once.
    void AddEvaluationAlgorithm(std::string name, std::shared_ptr<IAIZareSheetItemEvaluator> evaluator);
    /// Applies the rules until none of them finds anything new.
    void RunInferenceAlgorithms();

    const AIMatrix& GetAIMatrix() const { return m_Matrix; }
    const std::vector<PossibleCardSet>& GetAIPossibleSets() const { return m_PossibleCardSets; }
    void SetAIPossibleSets(std::vector<PossibleCardSet> sets) { m_PossibleCardSets = std::move(sets); }
    const std::vector<PossibleCardSet>& DismissedCardSets() const { return m_DismissedCardSets; }

    void OnDebugWindowGUI();
    /// The matrix and the scores as a table in fixed-width text.
    std::string ToDebugText() const;

private:
    struct Category {
        DravikCardCategory kind{};
        int startingIndex = 0;
        int numItems = 0;
    };

    template <class Algorithm>
    using Registry = std::vector<std::pair<std::string, std::shared_ptr<Algorithm>>>;

    void RestoreFromSave();
    bool IsSoundSet(const PossibleCardSet& set) const;
    void OnGUIAdjustableFlagButtons();
    void OnGUICardSets(std::string_view name, std::span<const PossibleCardSet> cardSets) const;

    AIPlayer& m_Owner;
    std::vector<int> m_Players;
    int m_OwnPlayerIndex = 0;
    std::vector<int> m_IndexToCardId;
    std::vector<Category> m_Categories;

    AIMatrix m_Matrix;
    std::vector<PossibleCardSet> m_PossibleCardSets;
    std::vector<PossibleCardSet> m_DismissedCardSets;
    std::vector<int> m_ItemUtility;

    Registry<IAIZareSheetInference> m_InferenceAlgorithms;
    Registry<IAIZareSheetItemEvaluator> m_EvaluationAlgorithms;
    bool m_IsDebugAdjustmentOfSheetEnabled = false;
};

} // namespace KVB::Dravik::AI
