/*
 * Checks what a computer player writes on its sheet and what it concludes from it. Answers to
 * suggestions arrive as events and become flags for a card and a holder, or a PossibleCardSet when
 * the shown card is hidden. RunInferenceAlgorithms then derives further flags, as far as the
 * difficulty allows. The player under test sits at seat 1 unless Seat says otherwise, and the
 * envelope counts as one more holder.
 */
#include "ai/OpponentTable.h"
#include "ai/knowledge/InferenceRules.h"
#include "kit/EventManager.h"
#include "kit/Exceptions.h"
#include "support/Stage.h"

namespace KVB::Dravik::AI {
namespace {

using namespace testing;
using enum AIZareSheetFlag;
using Knowledge = OpponentTable;

// The answers all concern suspect 12, weapon 4 and room 27; only the seats and the shown card
// vary. kNoCard means that nothing was shown.
Events::SuggestionRespondedEvent Answer(int enquirer, int responder, int shown) {
    return {enquirer, 12, 4, 27, responder, shown};
}

TEST_F(Knowledge, LearnsOnlyWhatItCouldSeeOfAnAnswer) {
    player->OnSuggestionRespondedEvent(Answer(2, 1, kNoCard));
    EXPECT_THAT(Sheet().GetAIMatrix().Cells(), Each(0)) << "its own answer tells it nothing";

    // The event carries the card even when it was shown to someone else, so the player itself has
    // to ignore it and note only that seat 3 has one of the three.
    player->OnSuggestionRespondedEvent(Answer(2, 3, 4));
    EXPECT_EQ(Flag(4, 3), Unknown) << "a card shown to another player stays hidden";
    EXPECT_THAT(Sheet().GetAIPossibleSets(), ElementsAre(PossibleCardSet{{27, 12, 4}, 3}));

    player->OnSuggestionRespondedEvent(Answer(1, 2, 12));
    EXPECT_EQ(Flag(12, 2), HasCard);

    // A refusal is open to the whole table, so it rules out all three cards although seat 3 asked.
    player->OnSuggestionRespondedEvent(Answer(3, 4, kNoCard));
    for (const int card : {12, 4, 27})
        EXPECT_EQ(Flag(card, 4), NotCard);
}

TEST_F(Knowledge, WarnsFromTwoKnownCardsOn) {
    Stage::Load(R"({"name": "Bus", "components": {"EventManager": {}}})");
    std::vector<bool> warnings;
    Bus().RegisterListener("AIAboutToAccuse", {player.get(), [&](const Payload& info) {
                                                   warnings.push_back(std::any_cast<SWarningInfo>(info).hasSolution);
                                               }});
    // Each round marks one more envelope card, and the answer event prompts the check. One known
    // card gives no warning, two give false, and three give true.
    for (const int card : {6, 16, 29}) {
        EXPECT_FALSE(player->EnvelopeCardsKnown());
        Know(HasCard, {card}, {kEnvelope});
        player->OnSuggestionRespondedEvent(Answer(1, 2, 12));
    }
    EXPECT_THAT(warnings, ElementsAre(false, true));
    EXPECT_TRUE(player->EnvelopeCardsKnown());
}

TEST_F(Knowledge, FindsTheEnvelopeFromEitherSide) {
    Seat(AIType::Easy);
    // No seat has card 6, so the envelope must. That in turn rules out the envelope for the other
    // weapons, such as 5.
    Know(NotCard, {6}, {1, 2, 3, 4});
    // Here the reasoning runs the other way: five of the six suspects are held, so 16 is left for
    // the envelope and no seat can have it.
    Know(HasCard, {11, 12, 13, 14, 15}, {2});
    Sheet().RunInferenceAlgorithms();

    EXPECT_EQ(Sheet().GetEnvelopeCardIdOfCategory(DravikCardCategory::Weapon), 6) << "nobody holds it";
    EXPECT_EQ(Flag(5, kEnvelope), NotCard);
    EXPECT_EQ(Sheet().GetEnvelopeCardIdOfCategory(DravikCardCategory::Character), 16) << "all others are held";
    EXPECT_EQ(Flag(16, 3), NotCard);
    EXPECT_EQ(Sheet().GetEnvelopeCardIdOfCategory(DravikCardCategory::Room), kNoCard);
}

TEST_F(Knowledge, EachDifficultyDrawsItsOwnConclusions) {
    for (int value = 0; value <= static_cast<int>(AIType::KnownIfOneGap); ++value) {
        const AIType type{value};
        SCOPED_TRACE(EnumName(type));
        Seat(type);
        player->OnCardsDealt();
        // The player's own hand contains 21 and 11, so only 4 can be what seat 3 showed. Easy and
        // Medium do not draw that conclusion.
        Sheet().AddPossibleCardSet({21, 11, 4}, 3);
        Sheet().RunInferenceAlgorithms();

        EXPECT_EQ(Flag(3, 1), type == AIType::Easy ? Unknown : NotCard) << "counting a hand";
        EXPECT_EQ(Flag(4, 3), type <= AIType::Medium ? Unknown : HasCard) << "reading an answer given to another";
    }
}

TEST_F(Knowledge, DismissesTheSetsThatHaveNothingMoreToTell) {
    // Each set is a case of its own: nothing is known about open, held has its card 23 confirmed
    // at seat 2, solved is down to 25, and lacked has all three cards ruled out for seat 4.
    const PossibleCardSet open{{27, 15, 5}, 4}, held{{23, 11, 1}, 2}, solved{{25, 11, 1}, 3}, lacked{{21, 11, 1}, 4};
    Sheet().SetAIPossibleSets({held, open, solved, lacked});
    Know(NotCard, {21, 11, 1}, {3, 4});
    Know(HasCard, {23}, {2});

    EXPECT_TRUE(ACSISingleCardUnknownInCardSet().Run(Sheet()));
    EXPECT_EQ(Flag(25, 3), HasCard);
    EXPECT_THAT(Sheet().GetAIPossibleSets(), ElementsAre(open));
    EXPECT_THAT(Sheet().DismissedCardSets(), ElementsAre(held, solved, lacked));
    // The first run used up what could be concluded, so a second one reports no change.
    EXPECT_FALSE(ACSISingleCardUnknownInCardSet().Run(Sheet()));
}

TEST_F(Knowledge, RefusesWhatCannotBe) {
    // The marks are accepted one by one; the contradiction surfaces only when the rules run.
    Know(HasCard, {1, 2, 3, 4, 5}, {4});
    EXPECT_THROW(Sheet().RunInferenceAlgorithms(), InvalidScriptException);
    EXPECT_THROW(Sheet().SetFlag(99, 1, HasCard), std::out_of_range);
    EXPECT_THROW(Sheet().SetFlag(1, 9, HasCard), std::out_of_range);
    EXPECT_THROW(Sheet().AddEvaluationAlgorithm("Most Known", AIZareSheetEvaluator::NoUtility()),
                 std::invalid_argument);
    EXPECT_THROW(Seat(AIType{8}), std::invalid_argument);
}

TEST_F(Knowledge, PrintsAsATable) {
    Seat(AIType::Hard, 2);
    Know(HasCard, {1}, {1});
    Know(NotCard, {1}, {kEnvelope, 4});
    Sheet().Evaluate(*AIZareSheetEvaluator::CountUnknowns());
    // Card 1 is marked X for held and - for not held, while seats 2 and 3 stay blank, which makes
    // the count of 2. The player's own seat 2 is headed # in place of its number.
    EXPECT_THAT(Sheet().ToDebugText(), StartsWith("[ item     ] [E] [1] [#] [3] [4] [ %% ]\n"
                                                  "[         1] [-] [X] [ ] [ ] [-] [  2]\n"));
}

} // namespace
} // namespace KVB::Dravik::AI
