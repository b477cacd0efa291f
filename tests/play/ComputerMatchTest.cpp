/*
 * Plays matches of computer players to their end under the checks of ExpectSoundMatch, and
 * continues one match from its save. The table test runs its matches one after another in a single
 * booted program, while two recorders gather the errors and exceptions of them all; a predicate
 * over these lists is handed to PlayOut as its reason to stop early. The continuation test reads
 * the running match before and after ContinueMatch and compares turn, envelope and one opponent's
 * matrix.
 */
#include "ai/AIPlayer.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "harness/Match.h"
#include "play/SoundMatch.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik {
namespace Harness {

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// MatchSetup. Its text also becomes the test's name, which may hold only letters, digits and
// underscores and must be unique: three seats on "manor" give manor_of_3, five give manor_of_5.
void PrintTo(const MatchSetup& setup, std::ostream* out) {
    *out << setup.board << "_of_" << setup.seats.size();
}

} // namespace Harness

namespace {

using namespace testing;
using namespace Harness;
using enum AI::AIType;

class WholeMatch : public TestWithParam<MatchSetup> {};

TEST_P(WholeMatch, StaysSoundToTheAccusation) {
    Boot();
    const Stage::LogRecorder errors(LogType::Error), exceptions(LogType::Exception);
    // Pawns in the way can put a far door out of range. The navigator says so, and a nearer door is taken.
    const auto isExpected = [](const std::string& error) {
        return error.find("Path Tile Buffer too small") != error.npos;
    };
    // A failed check, an exception or any other error is a state that no sound match reaches, and ends it.
    const auto isImpossible = [&] {
        return Test::HasFailure() || !exceptions.lines.empty() || !std::ranges::all_of(errors.lines, isExpected);
    };
    // The second match starts in the same program, so anything the first leaves behind would show
    // in it.
    for (int match = 1; match <= 2 && !isImpossible(); ++match) {
        StartMatch(GetParam());
        const MatchResult result = PlayOut(ExpectSoundMatch, isImpossible);
        ASSERT_TRUE(result.isFinished);
        EXPECT_GT(result.winner, 0) << "an opponent accuses only when it knows";
        EXPECT_GT(result.suggestions, 0);

        LeaveMatch();
        EXPECT_EQ(GameDatabase().GetAsInt("Turn"), result.turn) << "no turn follows the accusation";
        EXPECT_FALSE(MainController::SaveManager()->DoesSaveExist());
        EXPECT_EQ(Time::Scale(), 1);
    }
    // The loop ends quietly on an impossible state, so the offending lines are reported here.
    EXPECT_THAT(errors.lines, Each(HasSubstr("Path Tile Buffer too small")));
    EXPECT_THAT(exceptions.lines, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WholeMatch,
    Values(MatchSetup{"manor", {Easy, Medium, Hard}}, MatchSetup{"liner", {Custom, Known, Unknown, Easy}, 7},
           MatchSetup{"observatory", {Hard, RandomKnownUnknown, KnownIfOneGap, Medium, Easy, Hard}, 19},
           MatchSetup{"manor", {Hard, Medium, kHuman, Easy, Hard}, 13}),
    PrintToStringParamName());

TEST(ContinuedMatch, GoesOnWithTheSavedTurnAndKnowledge) {
    StartMatch({"liner", {kHuman, Medium, Medium}});
    // Stops at a roll, so the turn to be continued has begun but nothing has been rolled in it.
    for (int round = 0; round < 3; ++round) {
        PlayUntil(ActionType::EndTurn);
        PlayUntil(ActionType::RollDice);
    }
    const GameDatabase data;
    const auto knowledge = [] {
        return MainController::Players()->GetPlayerById(2).As<AIPlayer>()->ZareSheet().GetAIMatrix();
    };
    const int turn = data.GetAsInt("Turn");
    const AI::AIMatrix known = knowledge();
    const std::vector<int> envelope = data.GetMurderEnvelope();

    ContinueMatch();
    PlayUntil(ActionType::RollDice);
    EXPECT_EQ(data.GetAsInt("Turn"), turn + 1) << "the saved turn is counted once more";
    EXPECT_EQ(data.GetMurderEnvelope(), envelope);
    EXPECT_EQ(knowledge(), known);
    EXPECT_TRUE(PlayOut(ExpectSoundMatch).isFinished);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

} // namespace
} // namespace KVB::Dravik
