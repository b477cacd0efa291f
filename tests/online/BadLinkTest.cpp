#include "backend/Database.h"
#include "backend/Service.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "online/BackendFixture.h"
#include "online/IAPController.h"
#include "online/social/FacebookController.h"
#include "shell/MainController.h"

#include <httplib.h>

#include <csignal>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>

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

/// A server that takes a request and then sends headers one byte at a time, each sooner than a read gives up.
class Trickler {
public:
    Trickler() : m_Socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(m_Socket.Number(), reinterpret_cast<sockaddr*>(&address), size);
        listen(m_Socket.Number(), 1);
        getsockname(m_Socket.Number(), reinterpret_cast<sockaddr*>(&address), &size);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }
    ~Trickler() {
        m_Thread.request_stop();
        shutdown(m_Socket.Number(), SHUT_RDWR);
    }

    std::string Address() const { return fmt::format("http://127.0.0.1:{}", m_Port); }

private:
    void Serve(std::stop_token stop) {
        const Descriptor client(accept(m_Socket.Number(), nullptr, nullptr));
        std::array<char, 4096> request{};
        if (!client || recv(client.Number(), request.data(), request.size(), 0) <= 0)
            return;
        const std::string headers = "HTTP/1.1 200 OK\r\nX-Slow: " + std::string(4096, 'a');
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any never;
        for (const char byte : headers) {
            if (send(client.Number(), &byte, 1, MSG_NOSIGNAL) != 1)
                return;
            never.wait_for(lock, stop, 2s, [] { return false; });
            if (stop.stop_requested())
                return;
        }
    }

    Descriptor m_Socket;
    int m_Port = 0;
    std::jthread m_Thread;
};

class BadLink : public Spending {
protected:
    /// Waits for the counts that a new load brings.
    void Reload() {
        bool isLoaded = false;
        IAPController::Instance()->OnProductsUpdated.Add({this, [&] { isLoaded = true; }});
        IAPController::Instance()->ForceConsumableReload();
        EXPECT_TRUE(Await([&] { return isLoaded; }));
        IAPController::Instance()->OnProductsUpdated.RemoveAll(this);
    }
    int CardsOnServer() { return *Backend::Database(database).One<int>("SELECT hint_cards FROM accounts"); }

    void StartOn(const std::string& backend) {
        game.emplace(Options{.backend = backend, .isHeadless = true});
        ASSERT_TRUE(Await([] { return GameSparksManager::IsReady() && HintCards() == 5; }));
    }

    std::optional<Harness::ServerProcess> server;
    std::optional<Application> game;
};

TEST_F(BadLink, ASpendLostToAStalledServerIsGivenBackAndAGrantIsMade) {
    StartOn(server.emplace(database).Address());
    kill(server->Id(), SIGSTOP);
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
    StartOn(server.emplace(database).Address());
    kill(server->Id(), SIGSTOP);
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
    StartOn(server.emplace(database).Address());
    ASSERT_TRUE(GameSparksManager::CanClaimReward());
    kill(server->Id(), SIGSTOP);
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
    StartOn(server.emplace(database).Address());
    kill(server->Id(), SIGSTOP);
    Reload();
    EXPECT_FALSE(GameSparksManager::IsAvailable());
    EXPECT_EQ(HintCards(), 5);

    kill(server->Id(), SIGCONT);
    Backend::Database(database).Run("UPDATE accounts SET hint_cards = 7");
    EXPECT_TRUE(Await([] { return HintCards() == 7; }));
}

TEST_F(BadLink, ALateConnectWhoseAccountRequestIsLostStillEndsOnline) {
    StartOn(server.emplace(database).Address());
    kill(server->Id(), SIGSTOP);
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

TEST_F(BadLink, AServerThatTricklesItsHeadersIsGivenUpInTime) {
    const Trickler trickler;
    const auto transport = Services::Transport::Open(trickler.Address());
    std::optional<std::optional<std::string>> answer;
    transport->Send("", "{}", [&](const auto& body) { answer = body; });
    ASSERT_TRUE(Await([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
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
