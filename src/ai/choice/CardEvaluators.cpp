#include "ai/choice/CardEvaluators.h"

#include "ai/AIPlayer.h"
#include "ai/choice/Shared.h"
#include "ai/knowledge/AIZareSheet.h"

#include <algorithm>
#include <map>

namespace KVB::Dravik::AI {
namespace {

using enum AIZareSheetFlag;

constexpr int kFullScore = 100;
constexpr int kFirstSeat = AIZareSheet::EnvelopePlayerIndex + 1;

bool IsPlaceKnown(const AIZareSheet& sheet, int item) {
    for (int player = 0; player < sheet.NumPlayers(); ++player)
        if (sheet.GetFlagByIndex(item, player) == HasCard)
            return true;
    return false;
}

int WeightedShareOfSeats(const AIZareSheet& sheet, int item, AIZareSheetFlag counted) {
    if (IsPlaceKnown(sheet, item))
        return 0;
    int sum = 0;
    int total = 0;
    for (int player = kFirstSeat; player < sheet.NumPlayers(); ++player) {
        const int weight = 1 << sheet.GetSequenceDistanceToOtherPlayer(player);
        total += weight;
        sum += sheet.GetFlagByIndex(item, player) == counted ? weight : 0;
    }
    return sum * kFullScore / total;
}

} // namespace

int AIZareSheetPureIsCardKnownUtility::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    return IsPlaceKnown(sheet, itemIndex) ? 0 : kFullScore;
}

int AIZareSheetYourCardOrEnvelopeUtility::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    const bool isSafe = sheet.GetFlagByIndex(itemIndex, AIZareSheet::EnvelopePlayerIndex) == HasCard ||
                        sheet.GetFlagByIndex(itemIndex, sheet.OwnPlayerIndex()) == HasCard;
    return isSafe ? kFullScore : 0;
}

int AIZareSheetCountUnknowns::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    int unknowns = 0;
    for (int player = kFirstSeat; player < sheet.NumPlayers(); ++player)
        unknowns += sheet.GetFlagByIndex(itemIndex, player) == Unknown;
    return unknowns;
}

int AIZareSheetMostUnknownUtility::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    return WeightedShareOfSeats(sheet, itemIndex, Unknown);
}

int AIZareSheetMostKnownUtility::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    return WeightedShareOfSeats(sheet, itemIndex, NotCard);
}

void AIZareSheetInverseUtility::PreProcess(AIZareSheet& sheet, DravikCardCategory category) {
    m_DecoratedEvaluator->PreProcess(sheet, category);
}

int AIZareSheetInverseUtility::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    const int score = m_DecoratedEvaluator->Evaluate(sheet, itemIndex);
    return score == 0 ? 0 : score == kFullScore ? 1 : kFullScore - score;
}

void AIZareSheetInverseUtility::PostProcess(AIZareSheet& sheet, DravikCardCategory category) {
    m_DecoratedEvaluator->PostProcess(sheet, category);
}

void AIZareSheetSwitchingEvaluator::PreProcess(AIZareSheet& sheet, DravikCardCategory category) {
    m_SelectedEvaluator = Choose(sheet, category);
}

int AIZareSheetSwitchingEvaluator::Evaluate(const AIZareSheet& sheet, int itemIndex) const {
    return m_SelectedEvaluator->Evaluate(sheet, itemIndex);
}

ItemEvaluatorPtr AIZareSheetRandomEvaluator::Choose(AIZareSheet& sheet, DravikCardCategory /*category*/) const {
    return sheet.Owner().Random().Pick(m_Evaluators);
}

AIZareSheetSelectEvaluatorByCategoryCondition::AIZareSheetSelectEvaluatorByCategoryCondition(
    std::vector<AICSItemEvaluatorConditionPair> evaluators, ItemEvaluatorPtr evaluatorIfNoConditionApplies)
    : m_Evaluators(std::move(evaluators)), m_EvaluatorIfConditionsFail(std::move(evaluatorIfNoConditionApplies)) {}

AIZareSheetSelectEvaluatorByCategoryCondition::AIZareSheetSelectEvaluatorByCategoryCondition(
    CategoryEvaluatorPtr condition, ItemEvaluatorPtr evaluatorIfConditionApplies,
    ItemEvaluatorPtr evaluatorIfConditionFails)
    : m_Evaluators{{std::move(evaluatorIfConditionApplies), std::move(condition)}},
      m_EvaluatorIfConditionsFail(std::move(evaluatorIfConditionFails)) {}

ItemEvaluatorPtr AIZareSheetSelectEvaluatorByCategoryCondition::Choose(AIZareSheet& sheet,
                                                                       DravikCardCategory category) const {
    for (const auto& [evaluator, condition] : m_Evaluators)
        if (condition->Evaluate(sheet, category))
            return evaluator;
    return m_EvaluatorIfConditionsFail;
}

AIZareSheetCategoryRandomlySatisfied::AIZareSheetCategoryRandomlySatisfied(int probability)
    : m_ProbabilityToBeSatisfied(std::clamp(probability, 0, 100)) {}

bool AIZareSheetCategoryRandomlySatisfied::Evaluate(AIZareSheet& sheet, DravikCardCategory /*category*/) const {
    return sheet.Owner().Random().DrawsAtMost(m_ProbabilityToBeSatisfied);
}

bool AIZareSheetItemOfCategoryInEnvelope::Evaluate(AIZareSheet& sheet, DravikCardCategory category) const {
    return sheet.GetEnvelopeCardIdOfCategory(category) != kNoCard;
}

bool AIZareSheetItemWithOneUnknownInCategory::Evaluate(AIZareSheet& sheet, DravikCardCategory category) const {
    sheet.Evaluate(*AIZareSheetEvaluator::CountUnknowns(), category);
    bool isFound = false;
    sheet.VisitItemUtilitiesOfCategory(
        [&isFound](int /*item*/, int unknowns) {
            isFound = unknowns == 1;
            return !isFound;
        },
        category);
    return isFound;
}

ItemEvaluatorPtr AIZareSheetEvaluator::NoUtility() {
    return Shared<AIZareSheetNoUtility>();
}

ItemEvaluatorPtr AIZareSheetEvaluator::IfCardKnownNoUtility() {
    return Shared<AIZareSheetPureIsCardKnownUtility>();
}

ItemEvaluatorPtr AIZareSheetEvaluator::MostUnknownHighestUtility() {
    return Shared<AIZareSheetMostUnknownUtility>();
}

ItemEvaluatorPtr AIZareSheetEvaluator::MostKnownHighestUtility() {
    return Shared<AIZareSheetMostKnownUtility>();
}

ItemEvaluatorPtr AIZareSheetEvaluator::CountUnknowns() {
    return Shared<AIZareSheetCountUnknowns>();
}

ItemEvaluatorPtr AIZareSheetEvaluator::OwnOrEnvelopeCardHighestUtility() {
    return Shared<AIZareSheetYourCardOrEnvelopeUtility>();
}

CategoryEvaluatorPtr AIZareSheetCategories::ByRandom(int probability) {
    static std::map<int, CategoryEvaluatorPtr> conditions;
    CategoryEvaluatorPtr& condition = conditions[probability];
    if (!condition)
        condition = std::make_shared<AIZareSheetCategoryRandomlySatisfied>(probability);
    return condition;
}

CategoryEvaluatorPtr AIZareSheetCategories::IsAnyItemOfCategoryInEnvelope() {
    return Shared<AIZareSheetItemOfCategoryInEnvelope>();
}

CategoryEvaluatorPtr AIZareSheetCategories::IsOneUnknownInAnyItemPerCategory() {
    return Shared<AIZareSheetItemWithOneUnknownInCategory>();
}

} // namespace KVB::Dravik::AI
