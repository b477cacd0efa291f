#pragma once

#include "ai/AIType.h"
#include "ai/choice/ActionChoice.h"

#include <memory>

namespace KVB::Dravik::AI {

/// Assembles one computer player's way of playing. The player asks for each piece once, when it is made.
class IAIStrategy {
public:
    virtual ~IAIStrategy() = default;
    virtual void AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const = 0;
    virtual std::unique_ptr<AIDravikReasoner> CreateReasoner() const = 0;
    /// Null for a type of action that the strategy does not know.
    virtual ActionUtilityPtr GetActionUtilityEvaluator(ActionType actionType) const = 0;
    virtual MoveReasonerPtr GetMoveReasonerForAction(ActionType actionType) const = 0;
};

/// Throws `std::invalid_argument` for a value that is no `AIType`.
std::unique_ptr<IAIStrategy> CreateStrategy(AIType type);

/// Moves and suggests at random, draws only the two plainest conclusions and accuses as soon as it is sure.
class AIBaseStrategy : public IAIStrategy {
public:
    static constexpr int kPercentageToIncludeOwnCard = 20;

    void AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const override;
    std::unique_ptr<AIDravikReasoner> CreateReasoner() const override;
    ActionUtilityPtr GetActionUtilityEvaluator(ActionType actionType) const override;
    MoveReasonerPtr GetMoveReasonerForAction(ActionType actionType) const override;

    const ItemEvaluatorPtr& ExpertEvaluatorForMovement() const { return m_ExpertEvaluatorForMovement; }
    const ItemEvaluatorPtr& ExpertEvaluatorForSuggestion() const { return m_ExpertEvaluatorForSuggestion; }

protected:
    // The pieces in which the strategies differ.
    virtual ActionUtilityPtr AccusationRating() const;
    virtual ItemEvaluatorPtr RoomEvaluator() const;
    virtual MoveReasonerPtr Suggestion() const;
    virtual MoveReasonerPtr Answer() const;
    virtual MoveReasonerPtr Accusation() const;

    /// The plain rating, held back for the first rounds.
    ActionUtilityPtr AccusationRatingFromRound(int rounds) const;
    /// Suggests by score, but bluffs now and then and never guesses right in the first rounds.
    static MoveReasonerPtr GuardedSuggestion(ItemEvaluatorPtr evaluator, CardPickerPtr picker, int rounds);

private:
    static ItemEvaluatorPtr CreateItemEvaluatorForRoomChoice();
    static ItemEvaluatorPtr CreateItemEvaluatorForSuggestion();

    ItemEvaluatorPtr m_ExpertEvaluatorForMovement = CreateItemEvaluatorForRoomChoice();
    ItemEvaluatorPtr m_ExpertEvaluatorForSuggestion = CreateItemEvaluatorForSuggestion();
};

/// Asks after any card that it has not placed; does not count hands and learns nothing from cards shown to others.
class AIEasyStrategy final : public AIBaseStrategy {
public:
    static constexpr int kNoAccusationWithinXTurns = 6;

    void AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const override;

private:
    ActionUtilityPtr AccusationRating() const override { return AccusationRatingFromRound(kNoAccusationWithinXTurns); }
    ItemEvaluatorPtr RoomEvaluator() const override;
    MoveReasonerPtr Suggestion() const override;
    MoveReasonerPtr Answer() const override;
};

/// Counts hands and scores cards like an expert, but often settles for a lesser one.
class AIMediumStrategy final : public AIBaseStrategy {
public:
    static constexpr int kNoAccusationWithinXTurns = 4;

    void AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const override;

private:
    ActionUtilityPtr AccusationRating() const override { return AccusationRatingFromRound(kNoAccusationWithinXTurns); }
    ItemEvaluatorPtr RoomEvaluator() const override;
    MoveReasonerPtr Suggestion() const override;
};

/// The hard opponent: it draws every conclusion, also from the cards shown to others.
class AIExpertStrategy : public AIBaseStrategy {
public:
    static constexpr int kNoAccusationWithinXTurns = 2;

    void AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const override;

private:
    ActionUtilityPtr AccusationRating() const override { return AccusationRatingFromRound(kNoAccusationWithinXTurns); }
    ItemEvaluatorPtr RoomEvaluator() const override { return ExpertEvaluatorForMovement(); }
    MoveReasonerPtr Suggestion() const override;
};

/// A test profile: an expert that chooses rooms and cards by one scorer alone, and never bluffs.
class AISingleScorerStrategy : public AIExpertStrategy {
protected:
    explicit AISingleScorerStrategy(ItemEvaluatorPtr evaluator)
        : m_ItemEvaluatorForMovePawnAndSuggestion(std::move(evaluator)) {}

private:
    ItemEvaluatorPtr RoomEvaluator() const override { return m_ItemEvaluatorForMovePawnAndSuggestion; }
    MoveReasonerPtr Suggestion() const override;

    ItemEvaluatorPtr m_ItemEvaluatorForMovePawnAndSuggestion;
};

/// Follows up the cards that it knows most about.
class AIKnownStrategy : public AISingleScorerStrategy {
public:
    AIKnownStrategy();
};

/// Asks after the cards that it knows least about.
class AIUnknownStrategy final : public AISingleScorerStrategy {
public:
    AIUnknownStrategy();
};

/// Tosses a coin between the two, for each category every time.
class AIRandomKnownUnknownStrategy final : public AISingleScorerStrategy {
public:
    AIRandomKnownUnknownStrategy();
};

/// Follows up a category in which some card is in doubt for one player only, and explores the others.
class AIKnownOneGapStrategy final : public AISingleScorerStrategy {
public:
    AIKnownOneGapStrategy();
};

/// Follows up what it knows most about, accuses in any round, and names the cards from its own notes.
class AICustomStrategy final : public AIKnownStrategy {
private:
    ActionUtilityPtr AccusationRating() const override { return AIBaseStrategy::AccusationRating(); }
    MoveReasonerPtr Accusation() const override;
};

} // namespace KVB::Dravik::AI
