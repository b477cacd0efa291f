/*
 * Plays a match to its won end through the game's own buttons, on a server process that a second
 * player uses too, once over http and once over https. Ada acts through plain requests and the
 * local player through the game, and their scores meet in the server's database. At the end the
 * game must list both players, and the server must give Ada the winner's name and score.
 */
#include "engine/core/Paths.h"
#include "engine/widgets/Text.h"
#include "frontend/online/LeaderboardEntry.h"
#include "game/GameController.h"
#include "harness/Detective.h"
#include "harness/Match.h"
#include "online/BackendFixture.h"
#include "shell/MainController.h"
#include "shell/PreferencesController.h"

namespace OnlineTests {
namespace {

using namespace Harness::Detective;

class SharedServer : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Over, SharedServer, testing::Values("http", "https"),
                         [](const auto& info) { return info.param; });

TEST_P(SharedServer, TwoPlayersSeeEachOtherAfterAWonMatch) {
    const Certificate certificate;
    // Must come before the first connection, which is Ada's: over https, a server with an unknown
    // certificate is not reached.
    certificate.Trust();
    const std::filesystem::path database = Paths::Data() / "server.db";
    const auto server = GetParam() == "https" ? Harness::ServerProcess(database, certificate.ServerOptions())
                                              : Harness::ServerProcess(database);
    Rival ada(server.Address(), "Ada");
    // A score of zero enters Ada on the leaderboard but leaves the first place to the winner of
    // the match.
    ada.Score(0);

    const Application game({.backend = server.Address(), .isHeadless = true});
    ASSERT_TRUE(Await(GameSparksManager::IsReady));
    Harness::StartMatch();
    BeginAccusation();
    Accuse(Solution());
    OpenEnvelope();
    Harness::TapButton("RevealAccusationUI/OK");
    Stage::Run(5);
    Harness::TapButton("RankDialog/Screen/Buttons/Leaderboard");
    // The friends' list is the last to arrive, and holds the player alone.
    ASSERT_TRUE(Await([] { return Harness::IsShown("Connect"); }));
    Harness::TapButton("GlobalTab");

    const std::string me = MainController::Preferences().PlayerName();
    std::vector<std::string> names;
    for (const Ref<LeaderboardEntry>& row : Scenes::FindAll<LeaderboardEntry>())
        names.push_back(row->Self().Find("Name")->Get<Text>()->GetText());
    // Fails on a surplus row too, such as one left over from the friends' list.
    EXPECT_THAT(names, testing::UnorderedElementsAre(me, "Ada"));

    // Asked as Ada, this shows what the server has stored, apart from what the game displays. With
    // one entry asked for, only the leader comes back.
    const Services::Record leader =
        ada.Ask("LeaderboardData", {{"leaderboardShortCode", "GLOBAL_SCORE"}, {"entryCount", 1}})
            .fields.GetRecords("data")
            .at(0);
    EXPECT_EQ(leader.GetString("userName"), me);
    EXPECT_EQ(leader.GetInt("SUBMIT_SCORE"), MainController::GameController()->PlayerScore());
}

} // namespace
} // namespace OnlineTests
