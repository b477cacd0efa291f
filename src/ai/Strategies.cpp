/*
 * Puts together the playing styles: which conclusions a player draws, how it rates actions and how
 * it chooses its moves. CreateStrategy picks the class, and AIBaseStrategy answers for each type
 * of action, calling small virtual methods where the styles differ. Derived strategies override
 * those methods and add inference rules to the base's two. Scorers, pickers and move reasoners are
 * nested in one another, so much of the behaviour lies in the order of nesting.
 */
#include "ai/Strategies.h"

#include "ai/knowledge/AIZareSheet.h"
#include "ai/knowledge/InferenceRules.h"

#include <fmt/format.h>

#include <stdexcept>

namespace KVB::Dravik::AI {
namespace {

using namespace AIZareSheetCardReasoner;
using namespace AIZareSheetCategories;
using namespace AIZareSheetEvaluator;
using std::make_shared;

// The fold adds the rules from left to right, each as a new object under its own kName, so a
// strategy shares no rule object with another sheet.
template <class... Rule>
void AddRules(AIZareSheet& sheet) {
    (sheet.AddInferenceAlgorithm(Rule::kName, make_shared<Rule>()), ...);
}

SuggestionReasonerPtr PlainSuggestion(ItemEvaluatorPtr evaluator,
                                      CardPickerPtr picker = PickRandomCardOfBestScoredInCategory()) {
    return make_shared<AISuggestCardsPerCategoryReasoner>(std::move(evaluator), std::move(picker));
}

/// In a solved category, name what nobody can show; else close a nearly settled card; else explore.
ItemEvaluatorPtr ExpertEvaluator(std::vector<AICSItemEvaluatorConditionPair> choices) {
    // These two pairs go behind those passed in, and the order of the list is the order of
    // preference. A solved category must be tested before the one with a single unknown, or the
    // second choice could take its place.
    choices.push_back({OwnOrEnvelopeCardHighestUtility(), IsAnyItemOfCategoryInEnvelope()});
    choices.push_back({MostKnownHighestUtility(), IsOneUnknownInAnyItemPerCategory()});
    return make_shared<AIZareSheetSelectEvaluatorByCategoryCondition>(std::move(choices), MostUnknownHighestUtility());
}

} // namespace

std::unique_ptr<IAIStrategy> CreateStrategy(AIType type) {
    switch (type) {
    case AIType::Easy: return std::make_unique<AIEasyStrategy>();
    case AIType::Medium: return std::make_unique<AIMediumStrategy>();
    case AIType::Hard: return std::make_unique<AIExpertStrategy>();
    case AIType::Custom: return std::make_unique<AICustomStrategy>();
    case AIType::Known: return std::make_unique<AIKnownStrategy>();
    case AIType::Unknown: return std::make_unique<AIUnknownStrategy>();
    case AIType::RandomKnownUnknown: return std::make_unique<AIRandomKnownUnknownStrategy>();
    case AIType::KnownIfOneGap: return std::make_unique<AIKnownOneGapStrategy>();
    }
    // Reached only by a number cast to AIType that has no enumerator, such as 8, because each
    // enumerator returns above.
    throw std::invalid_argument(fmt::format("[AIPlayer] There is no difficulty {}.", static_cast<int>(type)));
}

void AIBaseStrategy::AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const {
    AddRules<ACSIISingleUnknownPerCatInEnv, ACSISingleUnknownPerItem>(zareSheet);
}

std::unique_ptr<AIDravikReasoner> AIBaseStrategy::CreateReasoner() const {
    return std::make_unique<AIPickRandomActionOfBestScoredList>();
}

// Ratings count only against the other offers of the same phase. There is no default case: a type
// without one gets null, on which AIActionEvaluator::Initialise throws, so a new ActionType needs
// a case here and in GetMoveReasonerForAction.
ActionUtilityPtr AIBaseStrategy::GetActionUtilityEvaluator(ActionType actionType) const {
    switch (actionType) {
        using enum ActionType;
    case Undefined:
    case Idle:
    case MovementBlocked:
    case InitiateSuggestion: return AIDefaultEvaluator::NoUtility();
    case InitiateAccusation: return AccusationRating();
    case EndTurn: return AIDefaultEvaluator::MediumUtility();
    case RollDice:
    case MovePawn:
    case SelectSuggestion:
    case RespondSuggestion:
    case RevealSuggestedCard:
    case SelectAccusationCards:
    case RevealAccusation:
    case StartTurn: return AIDefaultEvaluator::MaximumUtility();
    }
    return nullptr;
}

MoveReasonerPtr AIBaseStrategy::GetMoveReasonerForAction(ActionType actionType) const {
    switch (actionType) {
        using enum ActionType;
    case RollDice: return make_shared<AIUnmodifiedDiceRollMoveReasoner>();
    // RoomEvaluator, like Suggestion, Answer and Accusation below, is virtual, so a derived
    // strategy replaces one piece without repeating the switch.
    case MovePawn: return make_shared<AIPickRandomRoomOfBestScoredReasoner>(RoomEvaluator());
    case SelectSuggestion: return Suggestion();
    case RespondSuggestion: return Answer();
    case SelectAccusationCards: return Accusation();
    case Idle:
    case MovementBlocked:
    case InitiateSuggestion:
    case RevealSuggestedCard:
    case InitiateAccusation:
    case RevealAccusation:
    case EndTurn:
    // These actions involve no choice, but they still get a reasoner object, because null would
    // count as a missing entry.
    case StartTurn: return AIDefaultReasoner::NullMoveActionReasoner();
    case Undefined: break;
    }
    return nullptr;
}

ActionUtilityPtr AIBaseStrategy::AccusationRating() const {
    return make_shared<AIAccuseIfEnvelopeKnownUtility>();
}

ItemEvaluatorPtr AIBaseStrategy::RoomEvaluator() const {
    return NoUtility();
}

MoveReasonerPtr AIBaseStrategy::Suggestion() const {
    return PlainSuggestion(NoUtility());
}

MoveReasonerPtr AIBaseStrategy::Answer() const {
    return AIRespondSuggestionMoveReasoner::CharacterWeaponRoomInOrderRespond();
}

MoveReasonerPtr AIBaseStrategy::Accusation() const {
    return make_shared<AIAccuseCorrectCardsFromEnvelopeReasoner>();
}

ActionUtilityPtr AIBaseStrategy::AccusationRatingFromRound(int rounds) const {
    // The qualified call is essential. Derived strategies override AccusationRating to call this
    // method, so a virtual call would come back here without end. With rounds at 6 and four
    // players, the plain rating first applies at turn 24, as 24 / 4 = 6.
    return make_shared<AIAccuseNotWithinXTurnsDecorator>(AIBaseStrategy::AccusationRating(), rounds);
}

MoveReasonerPtr AIBaseStrategy::GuardedSuggestion(ItemEvaluatorPtr evaluator, CardPickerPtr picker, int rounds) {
    const auto bluffing = make_shared<AISuggestCardsIncludeOwnByRandomReasoner>(
        PlainSuggestion(std::move(evaluator), std::move(picker)), kPercentageToIncludeOwnCard);
    // The guard against a right guess goes around the bluffing, so that it judges the cards as
    // they stand after a bluff. Nested the other way, own cards would be mixed in after that
    // check.
    return make_shared<AISuggestCardsMessUpIfCorrectGuessInXTurnsReasoner>(bluffing, rounds);
}

ItemEvaluatorPtr AIBaseStrategy::CreateItemEvaluatorForRoomChoice() {
    // The own-card choice is passed in, which puts it ahead of the expert's two conditions. The
    // scorer for suggestions leaves it out, because GuardedSuggestion adds the bluff there with
    // the same percentage.
    return ExpertEvaluator({{OwnOrEnvelopeCardHighestUtility(), ByRandom(kPercentageToIncludeOwnCard)}});
}

ItemEvaluatorPtr AIBaseStrategy::CreateItemEvaluatorForSuggestion() {
    return ExpertEvaluator({});
}

void AIEasyStrategy::AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const {
    AIBaseStrategy::AddZareSheetInferenceAlgorithms(zareSheet);
    // Without a rule for card sets, the sets that AIPlayer records for every type of opponent lead
    // this one to no conclusion.
    AddRules<ACSIICardOfEnvelopeKnown, ACSIPlayerOfCardKnown>(zareSheet);
}

ItemEvaluatorPtr AIEasyStrategy::RoomEvaluator() const {
    return IfCardKnownNoUtility();
}

MoveReasonerPtr AIEasyStrategy::Suggestion() const {
    return GuardedSuggestion(IfCardKnownNoUtility(), PickRandomCardOfBestScoredInCategory(), kNoAccusationWithinXTurns);
}

MoveReasonerPtr AIEasyStrategy::Answer() const {
    return AIRespondSuggestionMoveReasoner::RandomRespond();
}

void AIMediumStrategy::AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const {
    AIBaseStrategy::AddZareSheetInferenceAlgorithms(zareSheet);
    AddRules<ACSIICardOfEnvelopeKnown, ACSIAllCardsOfPlayerKnown, ACSIPlayerOfCardKnown>(zareSheet);
}

ItemEvaluatorPtr AIMediumStrategy::RoomEvaluator() const {
    return IfCardKnownNoUtility();
}

MoveReasonerPtr AIMediumStrategy::Suggestion() const {
    // The scorer is the same as the expert's. The difference in suggesting lies in this picker and
    // in a limit of 4 rounds instead of 2.
    return GuardedSuggestion(ExpertEvaluatorForSuggestion(), PickRandomCardOfTop3ScoredInCategory(),
                             kNoAccusationWithinXTurns);
}

void AIExpertStrategy::AddZareSheetInferenceAlgorithms(AIZareSheet& zareSheet) const {
    AIBaseStrategy::AddZareSheetInferenceAlgorithms(zareSheet);
    // The last rule is the one that draws on the recorded card sets. The single-scorer profiles
    // inherit this whole list.
    AddRules<ACSIICardOfEnvelopeKnown, ACSIAllCardsOfPlayerKnown, ACSIPlayerOfCardKnown,
             ACSISingleCardUnknownInCardSet>(zareSheet);
}

MoveReasonerPtr AIExpertStrategy::Suggestion() const {
    return GuardedSuggestion(ExpertEvaluatorForSuggestion(), PickRandomCardOfBestScoredInCategory(),
                             kNoAccusationWithinXTurns);
}

MoveReasonerPtr AISingleScorerStrategy::Suggestion() const {
    // Leaves out GuardedSuggestion, so a right guess may come in the first round. The accusation
    // rating is still the expert's, held back until round 2 unless a profile overrides it.
    return PlainSuggestion(m_ItemEvaluatorForMovePawnAndSuggestion);
}

AIKnownStrategy::AIKnownStrategy() : AISingleScorerStrategy(MostKnownHighestUtility()) {}

AIUnknownStrategy::AIUnknownStrategy() : AISingleScorerStrategy(MostUnknownHighestUtility()) {}

AIRandomKnownUnknownStrategy::AIRandomKnownUnknownStrategy()
    : AISingleScorerStrategy(make_shared<AIZareSheetRandomEvaluator>(
          std::vector{MostKnownHighestUtility(), MostUnknownHighestUtility()})) {}

// Unlike ExpertEvaluator, this has no choice for a solved category, which is therefore scored by
// one of these two as well.
AIKnownOneGapStrategy::AIKnownOneGapStrategy()
    : AISingleScorerStrategy(make_shared<AIZareSheetSelectEvaluatorByCategoryCondition>(
          IsOneUnknownInAnyItemPerCategory(), MostKnownHighestUtility(), MostUnknownHighestUtility())) {}

MoveReasonerPtr AICustomStrategy::Accusation() const {
    // A forced accusation can come before the player has settled every category, so this reasoner
    // needs a fallback for the cards its sheet does not name.
    return make_shared<AIAccuseCardsKnownInZareSheetRandomOtherwiseReasoner>();
}

} // namespace KVB::Dravik::AI
