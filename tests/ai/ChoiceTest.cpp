/*
 * Checks how a computer player turns its notes into decisions: marks into scores, scores into a
 * picked card, and marks, turn and difficulty into suggestions, answers and accusations. Know
 * writes marks on the sheet, Seat puts a player of a given type at the table, and MoveFor asks
 * that player for a move. Random choices are repeated through Odds and compared as percentages. In
 * the card ids used here, weapons start at 1, suspects at 11 and rooms at 21.
 */
#include "ai/Config.h"
#include "ai/OpponentTable.h"
#include "support/Stage.h"

namespace KVB::Dravik::AI {
namespace {

using namespace testing;
using namespace Engine;
using namespace Rules;
using namespace AIZareSheetEvaluator;
using enum AIZareSheetFlag;
using enum DravikCardCategory;

/// Gives the weapons these scores, in order.
struct FixedScores final : IAIZareSheetItemEvaluator {
    explicit FixedScores(std::array<int, 6> weaponScores) : scores(weaponScores) {}
    // Weapon card n takes the score at n - 1. An index past the sixth throws, so this evaluator
    // fits the weapon category only.
    int Evaluate(const AIZareSheet&, int itemIndex) const override { return scores.at(itemIndex); }

    std::array<int, 6> scores;
};

class Choice : public OpponentTable {
protected:
    int Score(const ItemEvaluatorPtr& evaluator, int cardId) const {
        // The whole sheet is scored anew on each call, so marks made since the last one count.
        Sheet().Evaluate(*evaluator);
        return Sheet().GetUtilityOfCardById(cardId);
    }

    std::map<int, double> PickOdds(const CardPickerPtr& picker, FixedScores scores) const {
        // Scored once, outside the repeated draw, so the spread comes from the picker alone.
        Sheet().Evaluate(scores, Weapon);
        return Odds([&] { return picker->PickCardId(*player, Weapon); });
    }

    std::map<int, double> AnswerOdds(int room, int suspect, int weapon) const {
        const RespondSuggestionInstruction asked{room, suspect, weapon};
        return Odds(
            [&] { return MoveFor<RespondSuggestionMove>(ActionType::RespondSuggestion, asked).selectedCardId; });
    }

    SelectSuggestionMove SuggestIn(int room) const {
        return MoveFor<SelectSuggestionMove>(ActionType::SelectSuggestion, SelectSuggestionInstruction{false, room});
    }

    bool Accuses() const {
        // The three ids tell the outcomes apart: 2 is an accusation, 3 declines it, and 1, the
        // blocked move, must not be picked in either case.
        const std::array<ActionDesc, 3> offers{
            {{ActionType::MovementBlocked, 1}, {ActionType::InitiateAccusation, 2}, {ActionType::EndTurn, 3}}};
        const int chosen = player->Reasoner().PickAction(offers).ActionId;
        EXPECT_NE(chosen, 1);
        return chosen == 2;
    }
};

TEST_F(Choice, WeighsEachSeatTwiceTheOneBefore) {
    Know(NotCard, {5}, {1, 3});
    // The seats weigh 1, 2, 4 and 8, together 15. Marks at seats 1 and 3 give 5 of 15, or 33
    // percent; the unknown seats 2 and 4 give 10 of 15, cut to 66.
    EXPECT_EQ(Score(MostKnownHighestUtility(), 5), 33);
    EXPECT_EQ(Score(MostUnknownHighestUtility(), 5), 66);

    Seat(AIType::Hard, 4);
    Know(NotCard, {5}, {1, 3});
    // From seat 4 the order is 4, 1, 2, 3, so the same marks weigh 2 and 8, again 10 of 15.
    EXPECT_EQ(Score(MostKnownHighestUtility(), 5), 66) << "counted from the player's own seat";

    // Once its holder is known, the card has nothing left to tell and scores 0. Seat 4 is the
    // player's own, hence the 100 for an own card.
    Know(HasCard, {5}, {4});
    const auto inverse = std::make_shared<AIZareSheetInverseUtility>(MostUnknownHighestUtility());
    EXPECT_EQ(Score(MostKnownHighestUtility(), 5), 0);
    EXPECT_EQ(Score(OwnOrEnvelopeCardHighestUtility(), 5), 100);
    EXPECT_EQ(Score(inverse, 5), 0);
    EXPECT_EQ(Score(inverse, 4), 1);
}

TEST_F(Choice, TheExpertTreatsEachCategoryByHowMuchItKnows) {
    Know(HasCard, {6}, {kEnvelope});
    Know(NotCard, {14}, {1, 2, 4});
    Know(NotCard, {25}, {1, 2});
    const ItemEvaluatorPtr expert = AIExpertStrategy().ExpertEvaluatorForSuggestion();

    EXPECT_THAT((std::array{Score(expert, 6), Score(expert, 5)}), ElementsAre(100, 0)) << "solved: name a safe card";
    // Marks at seats 1, 2 and 4 weigh 1 + 2 + 8 = 11 of 15, or 73 percent.
    EXPECT_THAT((std::array{Score(expert, 14), Score(expert, 15)}), ElementsAre(73, 0)) << "one gap: close it";
    // Here the unknown seats count: 3 and 4 weigh 12 of 15, or 80 percent, and an unmarked card
    // gets the full 100.
    EXPECT_THAT((std::array{Score(expert, 25), Score(expert, 26)}), ElementsAre(80, 100)) << "otherwise: explore";
}

TEST_F(Choice, PicksAmongTheBestCards) {
    using namespace AIZareSheetCardReasoner;
    const CardPickerPtr best = PickRandomCardOfBestScoredInCategory(), top3 = PickRandomCardOfTop3ScoredInCategory();
    EXPECT_THAT(PickOdds(best, FixedScores({40, 90, 90, 10, 60, 0})), ElementsAre(Chance(2, 50), Chance(3, 50)));
    EXPECT_THAT(PickOdds(top3, FixedScores({10, 20, 30, 0, 0, 0})),
                ElementsAre(Chance(1, 33.3), Chance(2, 33.3), Chance(3, 33.3)));
    // The same three scores in falling order leave out the third card, so the result depends on
    // the order of the cards as well as on their scores.
    EXPECT_THAT(PickOdds(top3, FixedScores({30, 20, 10, 0, 0, 0})), ElementsAre(Chance(1, 50), Chance(2, 50)));
    EXPECT_THAT(PickOdds(top3, FixedScores({50, 0, 100, 50, 0, 0})),
                ElementsAre(Chance(1, 25), Chance(3, 50), Chance(4, 25)));
    // With no score above 0 each of the six weapons can still be drawn.
    EXPECT_THAT(PickOdds(top3, FixedScores({})), SizeIs(6));
}

TEST_F(Choice, AnswersWithTheOddsOfItsDifficulty) {
    // The player can show 1, 11 and 21, drawn at 30, 61 and 9 in 100.
    EXPECT_THAT(AnswerOdds(21, 11, 1), ElementsAre(Chance(1, 30), Chance(11, 61), Chance(21, 9)));
    // Without the weapon, 61 and 9 are scaled up from their sum of 70, to about 87.1 and 12.9.
    EXPECT_THAT(AnswerOdds(21, 11, 5), ElementsAre(Chance(11, 6100 / 70.0), Chance(21, 900 / 70.0)));
    // This pair has odds of its own: scaling 30 and 9 would give about 76.9 and 23.1.
    EXPECT_THAT(AnswerOdds(21, 15, 1), ElementsAre(Chance(1, 77.5), Chance(21, 22.5)));
    EXPECT_THAT(AnswerOdds(21, 15, 5), ElementsAre(Chance(21, 100)));
    EXPECT_THAT(AnswerOdds(25, 15, 5), ElementsAre(Chance(kNoCard, 100)));

    Seat(AIType::Easy);
    // An easy player has no preference among the cards it can show.
    EXPECT_THAT(AnswerOdds(21, 11, 5), ElementsAre(Chance(11, 50), Chance(21, 50)));
    EXPECT_TRUE(MoveFor<RespondSuggestionMove>(ActionType::RespondSuggestion, RespondSuggestionInstruction{25, 15, 5})
                    .cannotHelp);
}

TEST_F(Choice, BluffsWithAnOwnCard21TimesIn100) {
    data.SetPlayerHand(1, {1});
    Seat(AIType::Easy);
    // Cards 1 to 5 are marked as seat 2's, which leaves 6 as the weapon to ask about. Card 1 can
    // then come up only as a bluff from the own hand.
    Know(HasCard, {1, 2, 3, 4, 5}, {2});
    EXPECT_THAT(Odds([&] { return SuggestIn(25).weaponId; }), ElementsAre(Chance(1, 21), Chance(6, 79)));

    data.SetPlayerHand(1, {21});
    // The room is not open to a bluff: 25 is named although the player holds room 21.
    EXPECT_THAT(Odds([&] { return SuggestIn(25).roomId; }), ElementsAre(Chance(25, 100)));
}

TEST_F(Choice, HoldsBackUntilItsRound) {
    const std::pair<AIType, int> kFirstTurns[]{{AIType::Easy, 24}, {AIType::Medium, 16}, {AIType::Hard, 8},
                                               {AIType::Known, 8}, {AIType::Unknown, 8}, {AIType::KnownIfOneGap, 8}};
    for (const auto& [type, firstTurn] : kFirstTurns) {
        SCOPED_TRACE(EnumName(type));
        Seat(type);
        Know(HasCard, {6, 16, 29}, {kEnvelope});
        const auto namesEnvelope = [this] {
            // A suggestion is partly random, so one try would prove little; 500 tries must all
            // miss the solution. The room is given as 29, which leaves suspect and weapon to vary.
            return std::ranges::any_of(std::views::iota(0, 500), [this](int) {
                return SuggestIn(29) == SelectSuggestionMove{29, 16, 6};
            });
        };
        data.SetInt("Turn", firstTurn - 1);
        EXPECT_FALSE(Accuses());
        // This relies on Easy, Medium and Hard being the first values of the enum. The other types
        // are not tested for what they suggest.
        if (type <= AIType::Hard) {
            EXPECT_FALSE(namesEnvelope());
        }
        data.SetInt("Turn", firstTurn);
        EXPECT_TRUE(Accuses());
    }

    // The custom profile does not hold back and accuses on turn 1.
    Seat(AIType::Custom);
    Know(HasCard, {6, 16, 29}, {kEnvelope});
    data.SetInt("Turn", 1);
    EXPECT_TRUE(Accuses());
}

TEST_F(Choice, AccusesOnlyWhenRightOrForced) {
    const Stage::LogRecorder errors(LogType::Error);
    Know(HasCard, {6, 16}, {kEnvelope});
    EXPECT_FALSE(Accuses());
    // The true room is 29, so these notes are complete but wrong: the player logs an error and
    // does not accuse.
    Know(HasCard, {28}, {kEnvelope});
    EXPECT_FALSE(Accuses());
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("invalid cards marked")));

    data.SetInt("Turn", 1);
    Config::ForceAccusationNextTurn = true;
    EXPECT_TRUE(Accuses());
    // The flag is global and would otherwise carry over into later tests.
    Config::ForceAccusationNextTurn = false;
}

TEST_F(Choice, OnlyTheCustomProfileAccusesFromItsNotes) {
    const auto accuse = [this] {
        return MoveFor<SelectAccusationMove>(ActionType::SelectAccusationCards, SelectAccusationCardsInstruction{});
    };
    // Nothing has been marked, yet the true solution comes back, so this profile does not accuse
    // from its notes.
    EXPECT_EQ(accuse(), (SelectAccusationMove{29, 16, 6}));

    Seat(AIType::Custom);
    Know(HasCard, {3}, {kEnvelope});
    EXPECT_EQ(accuse().weaponId, 3);
    // With no room marked, the custom profile guesses, and each of the nine rooms turns up.
    EXPECT_THAT(Odds([&] { return accuse().roomId; }), AllOf(SizeIs(9), Each(Key(Gt(20)))));
}

TEST_F(Choice, RefusesAnOfferItCannotRead) {
    // The instruction has to match the action: a pawn instruction does not fit a dice roll, and an
    // undefined action has no reading.
    EXPECT_THROW(MoveFor<DiceFaces>(ActionType::RollDice, MovePawnInstruction{}), std::invalid_argument);
    EXPECT_THROW(MoveFor<DiceFaces>(ActionType::Undefined, {}), std::invalid_argument);
}

} // namespace
} // namespace KVB::Dravik::AI
