#include "backend/Database.h"
#include "backend/Secrets.h"
#include "backend/Service.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "online/BackendFixture.h"
#include "online/IAPController.h"
#include "online/social/FacebookController.h"
#include "shell/MainController.h"
#include "support/HostileServer.h"

#include <httplib.h>

#include <csignal>
#include <map>

namespace OnlineTests {
namespace {

int HintCards() {
    return IAPController::Instance()->GetNumConsumables("HINT_CARD");
}

/// Steps frames for a while of real time, for a server to do what it was sent.
void Linger(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    EXPECT_TRUE(Await([&] { return std::chrono::steady_clock::now() > end; }));
}

/// What another process does to the database: it holds the write lock until released.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file)
        : m_Connection(std::in_place, file.string(), SQLite::OPEN_READWRITE) {
        m_Connection->exec("BEGIN IMMEDIATE");
    }

    void Release() { m_Connection.reset(); }

private:
    std::optional<SQLite::Database> m_Connection;
};

/// A backend on loopback that gives every request the same reply, and notes what it was asked.
class LyingServer {
public:
    explicit LyingServer(std::string reply) : m_Reply(std::move(reply)) {
        m_Server.Post(std::string(Backend::kRequestPath),
                      [this](const httplib::Request& request, httplib::Response& response) {
                          const Services::Record fields = Services::Record::Parse(request.body);
                          const std::scoped_lock lock(m_Mutex);
                          ++m_Counts[fields.GetString("request").value_or("")];
                          m_Paths.push_back(fields.GetString("path").value_or(""));
                          response.set_content(m_Reply, "application/json");
                      });
        m_Server.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(m_Mutex);
            ++m_Counts["GET"];
            response.status = 404;
        });
        // So that stopping it need not wait for the game to let go of its connection.
        m_Server.set_keep_alive_max_count(1);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::jthread([this] { m_Server.listen_after_bind(); });
    }
    ~LyingServer() { m_Server.stop(); }

    std::string Address() const { return fmt::format("http://127.0.0.1:{}", m_Port); }
    int Count(const std::string& request) {
        const std::scoped_lock lock(m_Mutex);
        return m_Counts[request];
    }
    int Total() {
        const std::scoped_lock lock(m_Mutex);
        return static_cast<int>(m_Paths.size());
    }
    bool WasAskedFor(const std::string& path) {
        const std::scoped_lock lock(m_Mutex);
        return std::ranges::count(m_Paths, path) > 0;
    }

private:
    std::string m_Reply;
    std::mutex m_Mutex;
    std::map<std::string, int> m_Counts;
    std::vector<std::string> m_Paths;
    httplib::Server m_Server;
    int m_Port = 0;
    std::jthread m_Thread;
};

/// Sends one request and waits for its answer.
std::optional<std::string> AnswerOf(Services::Transport& transport) {
    std::optional<std::optional<std::string>> answer;
    transport.Send("", "{}", [&](const auto& body) { answer = body; });
    EXPECT_TRUE(Await([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
}

/// The longest reply that the backend gives: a whole page of a weekly leaderboard, each name as long as a name may be,
/// each player linked to a social account and placed the week before.
std::string LargestHonestReply() {
    std::chrono::sys_seconds now = std::chrono::sys_days(2030y / 1 / 2);
    Backend::Service backend(Paths::Data() / "largest.db", [&] { return now; });
    std::vector<std::string> tokens;
    const auto ask = [&](const std::string& token, std::string_view request, Services::Values fields) {
        fields.emplace_back("request", std::string(request));
        return Services::Record::Parse(backend.Handle(token, Services::ToJson(fields)));
    };
    std::string name;
    for (int letter = 0; letter < 16; ++letter)
        name += "\U0001F575";
    for (int player = 0; player < 100; ++player) {
        const std::string secret = fmt::format("{:0>{}}", player, Backend::kSecretLength);
        const std::string& token =
            tokens.emplace_back(*ask("", "DeviceAuthentication", {{"deviceSecret", secret}}).GetString("authToken"));
        ask(token, "ChangeUserDetails", {{"displayName", name}});
        ask(token, "SocialConnect",
            {{"accessToken", *ask(token, "SocialLogin", {{"name", name}}).GetString("accessToken")}});
    }
    for (const int week : {0, 1}) {
        now += std::chrono::weeks(week);
        for (const std::string& token : tokens)
            ask(token, "LogEvent", {{"eventKey", "SUBMIT_SCORE"}, {"SUBMIT_SCORE", 600}});
    }
    return backend.Handle(
        tokens[0], R"({"request": "LeaderboardData", "leaderboardShortCode": "GLOBAL_SCORE", "entryCount": 100})");
}

class BadLink : public Spending {
protected:
    int CardsOnServer() { return *Backend::Database(database).One<int>("SELECT hint_cards FROM accounts"); }

    void StartOn(const std::string& backend) {
        game.emplace(Options{.backend = backend, .isHeadless = true});
        ASSERT_TRUE(Await([] { return GameSparksManager::IsReady() && HintCards() == 5; }));
    }

    /// Its own time for a request outlasts any stall here, so that on waking it serves what came while it stood
    /// still, as a server that was only slow would, rather than dropping it because its clock ran on.
    Harness::ServerProcess& StartServer() {
        return server.emplace(database, std::vector<std::string>{"--listen", "127.0.0.1:0", "--request-time", "600"});
    }

    std::optional<Harness::ServerProcess> server;
    std::optional<Application> game;
};

TEST_F(BadLink, ASpendLostToAStalledServerIsGivenBackAndAGrantIsMade) {
    StartOn(StartServer().Address());
    Stall(*server);
    Spend();
    // This one waits behind the spend, and fails with it unsent.
    GameSparksManager::SendFTUEHintEvent("AWARD_FTUE_HINT_PEEK");
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_FALSE(*isSpent);

    kill(server->Id(), SIGCONT);
    EXPECT_TRUE(Await([] { return HintCards() == 6; }));
    EXPECT_EQ(CardsOnServer(), 6);
}

TEST_F(BadLink, ASpendLostJustBeforeTheGameEndsIsGivenBackAtTheNextLogin) {
    StartOn(StartServer().Address());
    Stall(*server);
    Spend();
    ASSERT_TRUE(AwaitAnswer());
    Services::BackendClient& client = Services::BackendClient::Instance();
    client.Connect("off");

    kill(server->Id(), SIGCONT);
    ASSERT_TRUE(Await([&] { return CardsOnServer() == 4; }));
    // As the next run begins.
    client.Connect(server->Address());
    client.AuthenticateDevice({});
    EXPECT_TRUE(Await([&] { return CardsOnServer() == 5; }));
}

TEST_F(BadLink, AClaimThatAStalledServerTakesLateShowsOnceItIsBack) {
    StartOn(StartServer().Address());
    ASSERT_TRUE(GameSparksManager::CanClaimReward());
    Stall(*server);
    std::optional<bool> hasFailed;
    GameSparksManager::SendAchievementEvent(
        "COLLECT_REWARD_1_3", {}, {this, [&](bool hasErrors, const Services::Record&) { hasFailed = hasErrors; }});
    ASSERT_TRUE(Await([&] { return hasFailed.has_value(); }));
    EXPECT_TRUE(*hasFailed && GameSparksManager::CanClaimReward());

    kill(server->Id(), SIGCONT);
    EXPECT_TRUE(Await([] { return !GameSparksManager::CanClaimReward() && HintCards() == 6; }));
    EXPECT_EQ(GameSparksManager::GetNumRewardConsecutiveDays(), 1);
}

TEST_F(BadLink, AFailedLoadKeepsTheCountsAndTheyLoadAgainWhenTheServerIsBack) {
    StartOn(StartServer().Address());
    Stall(*server);
    IAPController::Instance()->ForceConsumableReload();
    // A reply that the server gave just before it stalled may still come first; this load is the one that fails.
    ASSERT_TRUE(Await([] { return !GameSparksManager::IsAvailable(); }));
    EXPECT_EQ(HintCards(), 5);

    kill(server->Id(), SIGCONT);
    Backend::Database(database).Run("UPDATE accounts SET hint_cards = 7");
    EXPECT_TRUE(Await([] { return HintCards() == 7; }));
}

TEST_F(BadLink, ALateConnectWhoseAccountRequestIsLostStillEndsOnline) {
    StartOn(StartServer().Address());
    Stall(*server);
    Bus().SendEvent("FBConnected");
    Stage::Step(2);
    EXPECT_FALSE(GameSparksManager::IsReady());
    ASSERT_TRUE(Await([] { return !GameSparksManager::IsAvailable(); }));

    kill(server->Id(), SIGCONT);
    EXPECT_TRUE(Await(GameSparksManager::IsReady));
}

TEST_F(BadLink, ALockedDatabaseHoldsNoFrameAndEndsNoSocialLogin) {
    Desktop::Replace(std::make_unique<Consenting>());
    StartOn("embedded");
    bool isLinked = false;
    Bus().RegisterListener("FBConnected", {this, [&] { isLinked = true; }});
    MainController::Facebook()->Login();
    ASSERT_TRUE(Await([&] { return isLinked && HintCards() == 8; }));

    // Each request would wait for the lock, and fail after a while.
    WriteLock lock(Paths::Data() / "backend.db");
    isLinked = false;
    MainController::Facebook()->GamesparksAuthentication();
    ASSERT_TRUE(Await([&] { return isLinked; }));
    EXPECT_TRUE(MainController::Facebook()->IsLoggedIn());

    Spend();
    Stage::Step(5);
    EXPECT_FALSE(isSpent.has_value());
    lock.Release();
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_TRUE(*isSpent);
    EXPECT_TRUE(Await([] { return HintCards() == 7; }));
}

TEST_F(BadLink, AServerThatTricklesItsReplyIsGivenUpInTime) {
    const Stage::HostileServer server({Stage::HostileServer::Answer::TrickledBody});
    EXPECT_EQ(AnswerOf(*Services::Transport::Open(server.Url())), std::nullopt);
}

TEST_F(BadLink, AHostileServerCostsOneShortExchangeEachAndTheLargestHonestReplyStillGetsThrough) {
    using enum Stage::HostileServer::Answer;
    const std::string largest = LargestHonestReply();
    ASSERT_EQ(Services::Record::Parse(largest).GetRecords("data").size(), 100);
    const Stage::HostileServer server(
        {EndlessHeaders, EndlessHeaderLine, EndlessBody, EndlessChunks, RedirectLoop, Honest}, largest);
    const auto transport = Services::Transport::Open(server.Url());
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(AnswerOf(*transport), std::nullopt) << index;
    // Each was given up at its bound, not read on until the deadline of the exchange: on loopback that would be
    // hundreds of megabytes, where a bound leaves only what the sockets' buffers hold besides.
    const std::vector<std::size_t> sent = server.Sent();
    ASSERT_GE(sent.size(), 5u);
    for (int index = 0; index < 5; ++index)
        EXPECT_LT(sent[index], 16u << 20) << index;
    EXPECT_EQ(AnswerOf(*transport), largest);
}

TEST_F(BadLink, AFloodOfScriptMessagesReloadsTheCountsNowAndThen) {
    std::vector<std::string> messages(1000, R"({"extCode": "LB_RESET", "data": {"rewardType": "Standalone"}})");
    LyingServer liar(fmt::format(R"({{"authToken": "t", "userId": "1", "virtualGoods": {{"HINT_CARD": 5}},
                                     "messages": [{}]}})",
                                 fmt::join(messages, ",")));
    const Owner watcher;
    int prizes = 0;
    Bus().RegisterListener("RewardReceived", {&watcher, [&] { ++prizes; }});
    // The login loads the counts twice, and the award once; the reloads for the prizes begin with the login's reply.
    const double start = Time::RealNow();
    StartOn(liar.Address());
    Linger(3s);
    EXPECT_LE(liar.Count("AccountDetails"), 4 + (Time::RealNow() - start) / 10);
    EXPECT_LE(prizes, 4 * liar.Total());
}

TEST_F(BadLink, PicturesComeOnlyFromTheBackend) {
    LyingServer liar(R"({"authToken": "t", "userId": "1", "virtualGoods": {"HINT_CARD": 5}})");
    LyingServer elsewhere("{}");
    StartOn(liar.Address());
    const std::string path = "/0123456789abcdef/picture?type=square&width=100&height=100";
    for (const std::string& address : {elsewhere.Address() + "/me.png", liar.Address() + path})
        FacebookController::LoadPicture(address, {this, [] {}});

    EXPECT_TRUE(Await([&] { return liar.WasAskedFor(path); }));
    EXPECT_EQ(elsewhere.Count("GET"), 0);
}

} // namespace
} // namespace OnlineTests
