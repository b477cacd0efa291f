/*
 * Runs the same scenarios against the embedded backend and a separate server, and expects the same
 * results from both. The game is driven through its managers, while Rivals send raw requests for
 * what an honest game would not do or to fill the leaderboards. Hint cards serve as the measure of
 * most effects: the first login award is worth 5, so the expected counts follow by adding and
 * subtracting. Calling Pass moves the date and restarts a server, so whatever is checked after it
 * has also survived in storage.
 */
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "kit/ui/LoadingOverlay.h"
#include "online/BackendFixture.h"
#include "online/IAPController.h"
#include "online/social/FacebookController.h"
#include "shell/MainController.h"
#include "shell/PreferencesController.h"

namespace OnlineTests {
namespace {

using testing::ElementsAre;
using Row = GSRequestLeaderboardCommand::leaderboardData;

std::vector<std::string> Column(const std::vector<Row>& rows, std::string Row::*field) {
    std::vector<std::string> column;
    for (const Row& row : rows)
        column.push_back(row.*field);
    return column;
}

TEST_P(BackendTest, HintCardsAreSpentOneRequestAtATimeAndNeverBelowZero) {
    StartGame();
    ASSERT_EQ(HintCards(), 5);
    std::vector<bool> answers;
    const auto spend = [&](int count) {
        IAPController::Instance()->ConsumeVirtualGood("HINT_CARD", count,
                                                      {this, [&](bool isSpent) { answers.push_back(isSpent); }});
    };
    spend(2);
    // The spend of 2 is still pending, so this one is refused on the spot, before any frame runs.
    // That puts its false ahead of the first one's true. The later spend of 4 fails against the 3
    // cards left and takes none of them.
    spend(1);
    EXPECT_THAT(answers, ElementsAre(false));
    ASSERT_TRUE(Await([] { return HintCards() == 3; }));
    spend(4);
    ASSERT_TRUE(Await([&] { return answers.size() == 3; }));

    EXPECT_THAT(answers, ElementsAre(false, true, false));
    EXPECT_EQ(HintCards(), 3);
}

TEST_P(BackendTest, CommandsAreSweptAfterTheLoginToo) {
    StartGame();
    // Recording starts only once the login is over, so the lines of its own commands cannot
    // satisfy the check.
    const Stage::LogRecorder log(LogType::Log);
    Fetch(GameSparksManager::RequestGlobalLeaderboards);
    // Fetch returns as soon as the rows are in; one more frame lets the finished command be swept.
    Stage::Step();
    EXPECT_THAT(log.lines, testing::Contains(testing::ContainsRegex("removed from the active list .*Leaderboard")));
}

TEST_P(BackendTest, RacingSpendsAndRepeatedAwardsKeepTheCountExact) {
    Rival ada(backend, "Ada");
    // The repeated award counts once, so Ada holds 5 + 1 = 6 cards.
    for (const char* award : {"AWARD_ACHIEVEMENT_FIRST_LOGIN", "AWARD_FTUE_HINT_PEEK", "AWARD_FTUE_HINT_PEEK"})
        ada.Event(award);

    std::vector<std::unique_ptr<Services::Transport>> lines(12);
    int answered = 0, spent = 0;
    for (auto& line : lines)
        line = Services::Transport::Open(backend);
    // All twelve go out on transports of their own before any answer is awaited, so they compete
    // for the six cards. A reply of `{}` is a success; exactly six may get it, and the count must
    // end at 0, not below.
    for (const auto& line : lines) {
        line->Send(ada.token, R"({"request": "ConsumeVirtualGood", "shortCode": "HINT_CARD", "quantity": 1})",
                   [&](const auto& body) {
                       ++answered;
                       spent += body == "{}";
                   });
    }
    ASSERT_TRUE(Await([&] { return answered == 12; }));
    EXPECT_EQ(spent, 6);
    Pass(1s);
    EXPECT_EQ(ada.HintCards(), 0);
}

TEST_P(BackendTest, ARequestWithAnIdIsAppliedOnceAndSettledOnce) {
    Rival ada(backend, "Ada");
    ada.Event("AWARD_ACHIEVEMENT_FIRST_LOGIN");
    const auto spend = [&](const char* id) {
        return ada.Ask("ConsumeVirtualGood", {{"shortCode", "HINT_CARD"}, {"quantity", 2}, {"requestId", id}});
    };
    const auto settle = [&](const char* id) { return ada.Ask("SettleRequest", {{"requestId", id}}).fields; };

    EXPECT_FALSE(spend("first").HasErrors());
    // The second request with this id gets the first one's success again without spending: 5 - 2
    // leaves 3, not 1.
    EXPECT_FALSE(spend("first").HasErrors());
    EXPECT_EQ(ada.HintCards(), 3);
    // The player was told that it failed, so it is given back, once.
    for (const int refunded : {2, 0}) {
        const Services::Record settled = settle("first");
        EXPECT_FALSE(settled.ContainsKey("error"));
        EXPECT_FALSE(settled.GetRecord("outcome").ContainsKey("error"));
        EXPECT_EQ(settled.GetInt("refunded"), refunded);
    }
    // The first settling gives the 2 cards back, the second nothing: 3 + 2 + 0 = 5.
    EXPECT_EQ(ada.HintCards(), 5);

    // Settled before it arrives, it never applies.
    EXPECT_TRUE(settle("late").GetRecord("outcome").ContainsKey("error"));
    EXPECT_TRUE(spend("late").HasErrors());
    EXPECT_EQ(ada.HintCards(), 5);

    // A claim keeps its cards, and tells what it gave.
    const auto claim = [&] { return ada.Event("COLLECT_REWARD_1_3", {{"requestId", "claim"}}); };
    EXPECT_EQ(claim().ScriptData().GetInt("consecutiveDays"), 1);
    // Repeating the claim returns the stored answer, still day 1, and adds no second card.
    EXPECT_EQ(claim().ScriptData().GetInt("consecutiveDays"), 1);
    EXPECT_EQ(settle("claim").GetRecord("outcome").GetRecord("scriptData").GetInt("consecutiveDays"), 1);
    EXPECT_EQ(ada.HintCards(), 6);

    // Another player's ids are theirs.
    Rival bob(backend, "Bob");
    EXPECT_TRUE(bob.Ask("SettleRequest", {{"requestId", "first"}}).fields.GetRecord("outcome").ContainsKey("error"));
    EXPECT_EQ(ada.HintCards(), 6);
}

TEST_P(BackendTest, OnePlayerHasOnlySoManyRequestsKeptUntilOldOnesMakeRoom) {
    Rival ada(backend, "Ada"), bob(backend, "Bob");
    EXPECT_FALSE(ada.Event("AWARD_ACHIEVEMENT_FIRST_LOGIN", {{"requestId", "award"}}).HasErrors());
    // Ids that were never sent, as no honest game settles so many.
    int answered = 0;
    // Settling an unknown id keeps an entry for it too, so these 999 and the award fill the 1000
    // places. They are sent without waiting in between, and awaited together.
    for (int index = 1; index < 1000; ++index) {
        const std::string settle =
            Services::ToJson({{"request", "SettleRequest"}, {"requestId", std::to_string(index)}});
        ada.transport->Send(ada.token, settle, [&](const auto&) { ++answered; });
    }
    ASSERT_TRUE(Await([&] { return answered == 999; }));
    const auto spend = [](Rival& rival) {
        return rival.Ask("ConsumeVirtualGood", {{"shortCode", "HINT_CARD"}, {"quantity", 1}, {"requestId", "spend"}});
    };

    // Nothing more is kept, so nothing is done that would need it.
    EXPECT_TRUE(ada.Ask("SettleRequest", {{"requestId", "one more"}}).HasErrors());
    EXPECT_TRUE(spend(ada).HasErrors());
    EXPECT_TRUE(ada.Event("AWARD_FTUE_HINT_PEEK", {{"requestId", "peek"}}).HasErrors());
    EXPECT_EQ(ada.HintCards(), 5);
    // What is kept is still settled; a request that neither spends nor grants keeps nothing; others go on.
    EXPECT_FALSE(ada.Ask("SettleRequest", {{"requestId", "award"}}).HasErrors());
    EXPECT_FALSE(ada.Ask("AccountDetails", {{"requestId", "read"}}).HasErrors());
    bob.Event("AWARD_ACHIEVEMENT_FIRST_LOGIN");
    EXPECT_FALSE(spend(bob).HasErrors());

    Pass(std::chrono::days(8));
    // The refused spend left no entry under its id, so after eight days have freed the old places
    // the same id works: 5 - 1 = 4.
    EXPECT_FALSE(spend(ada).HasErrors());
    EXPECT_EQ(ada.HintCards(), 4);
}

TEST_P(BackendTest, TheDailyStreakGrowsOnceADayAndBreaksWhenADayIsMissed) {
    Rival ada(backend, "Ada");
    // Calendar days decide, not elapsed hours. From Wednesday noon, 11 h later is still Wednesday
    // and gives nothing; 2 h more is Thursday 01:00, day 2; then Friday, day 3. Going back to
    // Thursday gives nothing, and Sunday starts again at 1, as Saturday was missed.
    const std::pair<std::chrono::hours, std::optional<int>> claims[] = {{0h, 1},  {11h, std::nullopt},  {2h, 2},
                                                                        {24h, 3}, {-24h, std::nullopt}, {72h, 1}};
    for (const auto& [wait, streak] : claims) {
        Pass(wait);
        EXPECT_EQ(ada.Event("COLLECT_REWARD_1_3").ScriptData().GetInt("consecutiveDays"), streak) << wait.count();
    }
    // The third day in a row is worth two cards, the others one.
    EXPECT_EQ(ada.HintCards(), 1 + 1 + 2 + 1);
}

TEST_P(BackendTest, APlayerOffThePageGetsTheTopASeparatorAndTheirNeighbours) {
    for (int i = 1; i <= 40; ++i)
        Rival(backend, fmt::format("Rival {}", i), i <= 2 ? "GB" : "DE").Score(10 * i);
    StartGame();
    // The boards add up the week's scores, so the player stands at 30 + 20 = 50, while the best
    // score stays 30.
    GameSparksManager::SetScore(30);
    GameSparksManager::SetScore(20);

    const std::vector<Row> world = Fetch(GameSparksManager::RequestGlobalLeaderboards);
    // Twenty top rows, one separator and five around the player make 26. Rivals 6 to 40 are ahead
    // of 50 points, which is 35 of them, and Rival 5 ties but ranks first, so the player is 37th
    // with two neighbours on each side.
    ASSERT_EQ(world.size(), 26u);
    EXPECT_THAT(Column({world.begin() + 19, world.end()}, &Row::m_Rank),
                ElementsAre("20.", "", "35.", "36.", "37.", "38.", "39."));
    EXPECT_TRUE(world[23].m_isLocalPlayer);
    // Only Rivals 1 and 2 share the player's region, with 10 and 20 points.
    EXPECT_THAT(Column(Fetch(GameSparksManager::RequestCountryLeaderboards), &Row::m_Score),
                ElementsAre("50", "20", "10"));
    EXPECT_THAT(Column(Fetch(GameSparksManager::RequestMyBestScore), &Row::m_Score), ElementsAre("30"));
}

TEST_P(BackendTest, TheWeekTurnsOnMondayAndItsPrizeArrivesOnce) {
    Rival ada(backend, "Ada", "DE");
    ada.Score(600);
    StartGame();
    GameSparksManager::SetScore(400);
    // SetScore gives nothing to wait for; this fetch lets the score arrive before the calendar
    // moves and a server is restarted.
    Fetch(GameSparksManager::RequestGlobalLeaderboards);
    std::vector<std::string> messages;
    Bus().RegisterListener("RewardReceived", {this, [&](const Payload& data) {
                                                  messages.push_back(std::any_cast<Services::Record>(data).Json());
                                              }});

    // From Wednesday 12:00 this leads to Sunday 23:00, an hour before the reset. The tolerance
    // allows for a server whose clock runs on in real time.
    Pass(4 * 24h + 11h);
    EXPECT_NEAR(*ada.Event("REQUEST_LB_RESET_TIME").ScriptData().GetInt("NEXT_LB_RESET_TIME"), 3600, 300);
    EXPECT_EQ(ada.HintCards(), 0);

    Pass(1h);
    // Asked twice on purpose: the prize and its message may come only once.
    IAPController::Instance()->ForceConsumableReload();
    IAPController::Instance()->ForceConsumableReload();
    GameSparksManager::SetScore(0);
    const std::vector<Row> rows = Fetch(GameSparksManager::RequestGlobalLeaderboards);

    EXPECT_THAT(messages, ElementsAre(R"({"countryPrize":3,"globalPrize":7,"rewardType":"WeeklyReset"})"));
    // Second in the world behind Ada brings 7 cards, first in the country 3, as Ada plays from DE.
    // With the first 5 that makes 15.
    EXPECT_EQ(HintCards(), 5 + 7 + 3);
    // Ada has not scored in the new week, so the player's 0 is the only row, and it carries last
    // week's rank and score.
    EXPECT_THAT(Column(rows, &Row::m_Score), ElementsAre("0"));
    EXPECT_THAT(Column(rows, &Row::m_PreviousRank), ElementsAre("2"));
    EXPECT_THAT(Column(rows, &Row::m_PreviousScore), ElementsAre("400"));
}

TEST_P(BackendTest, PlayersWhoConnectSeeEachOtherAndAreRewardedOnce) {
    Desktop::Replace(std::make_unique<Consenting>());
    Rival ada(backend, "Ada"), stranger(backend, "Stranger");
    ada.Score(500);
    stranger.Score(600);
    ada.ConnectSocially();
    ada.ConnectSocially();
    EXPECT_EQ(ada.HintCards(), 3);

    StartGame();
    MainController::Preferences().SetPlayerName("Me");
    EXPECT_EQ(Fetch(GameSparksManager::RequestFriendLeaderboards).size(), 1u);
    MainController::Facebook()->Login();
    // The 8 cards are the 5 from the first login and 3 for connecting, the same reward Ada got
    // once for two connections.
    ASSERT_TRUE(Await([] { return MainController::Facebook()->GetTexture() && HintCards() == 8; }));

    const std::vector<Row> friends = Fetch(GameSparksManager::RequestFriendLeaderboards);
    // Stranger has more points than either but never connected, so is not listed. The player is
    // listed even without a score.
    EXPECT_THAT(Column(friends, &Row::m_Name), ElementsAre("Ada", "Me"));
    EXPECT_EQ(friends.at(1).m_FacebookID, MainController::Facebook()->FacebookID());
    EXPECT_THAT(Column(Fetch(GameSparksManager::RequestMyTotalScore), &Row::m_Score), ElementsAre("0"));
    EXPECT_FALSE(KVB::UI::LoadingOverlayController::Instance()->IsShowing());
}

TEST_P(BackendTest, RequestsOutOfBoundsOrOfAnotherPlayerAreRefused) {
    Rival ada(backend, "Ada"), bob(backend, "Bob");
    ada.Event("AWARD_ACHIEVEMENT_FIRST_LOGIN");
    // A token issued for Bob's social account, which Ada must not be able to connect with.
    const std::string bobsAccess = *bob.Ask("SocialLogin", {{"name", "Bob"}}).fields.GetString("accessToken");
    // Each entry breaks one rule. The quantity `1 << 32 | 1` is 4294967297, whose low 32 bits are
    // 1, so cutting it to an int would spend one card. Names may not be 65 characters long, nor
    // contain line breaks, direction marks or invisible characters.
    const std::pair<std::string, Services::Values> cases[] = {
        {"ConsumeVirtualGood", {{"shortCode", "HINT_CARD"}, {"quantity", -1}}},
        {"ConsumeVirtualGood", {{"shortCode", "HINT_CARD"}, {"quantity", 1.5}}},
        {"ConsumeVirtualGood", {{"shortCode", "HINT_CARD"}, {"quantity", std::int64_t{1} << 32 | 1}}},
        {"LogEvent", {{"eventKey", "SUBMIT_SCORE"}, {"SUBMIT_SCORE", "99999999"}}},
        {"LogEvent", {{"eventKey", "AWARD_ANYTHING"}}},
        {"ChangeUserDetails", {{"displayName", std::string(65, 'a')}}},
        {"ChangeUserDetails", {{"displayName", "two\nlines"}}},
        {"ChangeUserDetails", {{"displayName", "Ada\u202Egnp.exe"}}},
        {"ChangeUserDetails", {{"displayName", "A\u200Bda"}}},
        {"ChangeUserDetails", {{"displayName", "Ada\u0085"}}},
        {"SocialLogin", {{"name", "\u2067Ada"}}},
        {"LeaderboardData", {{"leaderboardShortCode", "GLOBAL_SCORE' OR 1=1 --"}, {"entryCount", 5}}},
        {"LeaderboardData", {{"leaderboardShortCode", "GLOBAL_SCORE"}, {"entryCount", 100'000}}},
        {"SocialConnect", {{"accessToken", bobsAccess}}},
        {"DeviceAuthentication", {{"deviceSecret", "guessable"}}},
        {"DropTables", {}},
    };
    for (const auto& [request, fields] : cases)
        EXPECT_TRUE(ada.Ask(request, fields).fields.ContainsKey("error")) << request << Services::ToJson(fields);
    // The request itself is valid; only its size gets it refused.
    EXPECT_TRUE(ada.Ask("AccountDetails", {{"padding", std::string(9000, ' ')}}).HasErrors());
    EXPECT_EQ(ada.HintCards(), 5);

    // Logging in again to the same account ends the earlier session, so the first token stops
    // working.
    const Rival adaAgain(backend, "Ada");
    EXPECT_TRUE(ada.Ask("AccountDetails").HasErrors());
}

TEST_P(BackendTest, OnlyTheOwnersFileHoldsASecret) {
    StartGame();
    const std::string secret = Services::BackendClient::Instance().GetIdentity().DeviceSecret();
    for (const auto& file : std::filesystem::directory_iterator(Paths::Data())) {
        // The server's database is in this folder too, so the secret may not be stored there in
        // readable form. A file that cannot be read counts as empty and is passed over.
        if (ReadWholeFile(file).value_or("").find(secret) == std::string::npos)
            continue;
        EXPECT_EQ(file.path().filename(), "identity.json");
        EXPECT_EQ(file.status().permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

} // namespace
} // namespace OnlineTests
