#pragma once

#include "game/DravikCardCategory.h"

#include <memory>
#include <utility>
#include <vector>

namespace KVB::Dravik::AI {

class AIZareSheet;

/// Scores how much a computer player wants to ask about a card, normally from 0 to 100. Nothing outlives the scoring
/// of one category, so one scorer can serve every player.
class IAIZareSheetItemEvaluator {
public:
    virtual ~IAIZareSheetItemEvaluator() = default;
    virtual void PreProcess(AIZareSheet& /*sheet*/, DravikCardCategory /*category*/) {}
    virtual int Evaluate(const AIZareSheet& sheet, int itemIndex) const = 0;
    virtual void PostProcess(AIZareSheet& /*sheet*/, DravikCardCategory /*category*/) {}
};

/// A test by which a scorer is chosen for a category.
class IAIZareSheetCategoryEvaluator {
public:
    virtual ~IAIZareSheetCategoryEvaluator() = default;
    virtual bool Evaluate(AIZareSheet& sheet, DravikCardCategory category) const = 0;
};

using ItemEvaluatorPtr = std::shared_ptr<IAIZareSheetItemEvaluator>;
using CategoryEvaluatorPtr = std::shared_ptr<const IAIZareSheetCategoryEvaluator>;

class AIZareSheetNoUtility final : public IAIZareSheetItemEvaluator {
public:
    int Evaluate(const AIZareSheet& /*sheet*/, int /*itemIndex*/) const override { return 0; }
};

/// 100 while the card's place is not known, then 0.
class AIZareSheetPureIsCardKnownUtility final : public IAIZareSheetItemEvaluator {
public:
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const override;
};

/// 100 for a card that nobody else can show, because the player or the envelope has it; otherwise 0.
class AIZareSheetYourCardOrEnvelopeUtility final : public IAIZareSheetItemEvaluator {
public:
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const override;
};

/// The number of players of whom it is not known whether they hold the card.
class AIZareSheetCountUnknowns final : public IAIZareSheetItemEvaluator {
public:
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const override;
};

/// The share of the players who might hold the card, each seat weighing twice the one before; 0 once it is placed.
class AIZareSheetMostUnknownUtility final : public IAIZareSheetItemEvaluator {
public:
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const override;
};

/// The share of the players known to lack the card, each seat weighing twice the one before; 0 once it is placed.
class AIZareSheetMostKnownUtility final : public IAIZareSheetItemEvaluator {
public:
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const override;
};

/// Turns a ranking round, except that a worthless card stays worthless and no other becomes so.
class AIZareSheetInverseUtility final : public IAIZareSheetItemEvaluator {
public:
    explicit AIZareSheetInverseUtility(ItemEvaluatorPtr toInverse) : m_DecoratedEvaluator(std::move(toInverse)) {}

    void PreProcess(AIZareSheet& sheet, DravikCardCategory category) override;
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const override;
    void PostProcess(AIZareSheet& sheet, DravikCardCategory category) override;

private:
    ItemEvaluatorPtr m_DecoratedEvaluator;
};

/// Hands each category to one of several plain scorers, whose own pre- and post-processing is not run.
class AIZareSheetSwitchingEvaluator : public IAIZareSheetItemEvaluator {
public:
    void PreProcess(AIZareSheet& sheet, DravikCardCategory category) final;
    int Evaluate(const AIZareSheet& sheet, int itemIndex) const final;
    void PostProcess(AIZareSheet& /*sheet*/, DravikCardCategory /*category*/) final { m_SelectedEvaluator.reset(); }

private:
    virtual ItemEvaluatorPtr Choose(AIZareSheet& sheet, DravikCardCategory category) const = 0;

    ItemEvaluatorPtr m_SelectedEvaluator;
};

class AIZareSheetRandomEvaluator final : public AIZareSheetSwitchingEvaluator {
public:
    explicit AIZareSheetRandomEvaluator(std::vector<ItemEvaluatorPtr> evaluators)
        : m_Evaluators(std::move(evaluators)) {}

private:
    ItemEvaluatorPtr Choose(AIZareSheet& sheet, DravikCardCategory category) const override;

    std::vector<ItemEvaluatorPtr> m_Evaluators;
};

struct AICSItemEvaluatorConditionPair {
    ItemEvaluatorPtr Evaluator;
    CategoryEvaluatorPtr Condition;
};

/// Takes the scorer of the first condition that holds.
class AIZareSheetSelectEvaluatorByCategoryCondition final : public AIZareSheetSwitchingEvaluator {
public:
    AIZareSheetSelectEvaluatorByCategoryCondition(std::vector<AICSItemEvaluatorConditionPair> evaluators,
                                                  ItemEvaluatorPtr evaluatorIfNoConditionApplies);
    AIZareSheetSelectEvaluatorByCategoryCondition(CategoryEvaluatorPtr condition,
                                                  ItemEvaluatorPtr evaluatorIfConditionApplies,
                                                  ItemEvaluatorPtr evaluatorIfConditionFails);

private:
    ItemEvaluatorPtr Choose(AIZareSheet& sheet, DravikCardCategory category) const override;

    std::vector<AICSItemEvaluatorConditionPair> m_Evaluators;
    ItemEvaluatorPtr m_EvaluatorIfConditionsFail;
};

/// Holds by chance; see `AIRandom::DrawsAtMost` for the odds.
class AIZareSheetCategoryRandomlySatisfied final : public IAIZareSheetCategoryEvaluator {
public:
    explicit AIZareSheetCategoryRandomlySatisfied(int probability);
    bool Evaluate(AIZareSheet& sheet, DravikCardCategory category) const override;

private:
    int m_ProbabilityToBeSatisfied;
};

/// The envelope's card of the category is known.
class AIZareSheetItemOfCategoryInEnvelope final : public IAIZareSheetCategoryEvaluator {
public:
    bool Evaluate(AIZareSheet& sheet, DravikCardCategory category) const override;
};

/// Some card of the category is in doubt for exactly one player. Overwrites the scores of the category.
class AIZareSheetItemWithOneUnknownInCategory final : public IAIZareSheetCategoryEvaluator {
public:
    bool Evaluate(AIZareSheet& sheet, DravikCardCategory category) const override;
};

/// The scorers that all computer players share.
namespace AIZareSheetEvaluator {
ItemEvaluatorPtr NoUtility();
ItemEvaluatorPtr IfCardKnownNoUtility();
ItemEvaluatorPtr MostUnknownHighestUtility();
ItemEvaluatorPtr MostKnownHighestUtility();
ItemEvaluatorPtr CountUnknowns();
ItemEvaluatorPtr OwnOrEnvelopeCardHighestUtility();
} // namespace AIZareSheetEvaluator

/// The conditions that all computer players share.
namespace AIZareSheetCategories {
CategoryEvaluatorPtr ByRandom(int probability);
CategoryEvaluatorPtr IsAnyItemOfCategoryInEnvelope();
CategoryEvaluatorPtr IsOneUnknownInAnyItemPerCategory();
} // namespace AIZareSheetCategories

} // namespace KVB::Dravik::AI
