#include "backend/Database.h"
#include "backend/Secrets.h"
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"
#include "harness/Loopback.h"
#include "online/BackendFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fstream>
#include <future>
#include <map>
#include <poll.h>
#include <sys/resource.h>
#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

std::filesystem::path Database() {
    return Engine::Paths::Data() / "server.db";
}

/// A connection to a server from a loopback address of its own, as from another machine. `window` shrinks what the
/// server may send before this side reads.
class Peer {
public:
    Peer(const Harness::ServerProcess& server, const std::string& from, int window = 0)
        // Only a server that fails a case keeps a peer waiting this long.
        : m_Socket(Harness::ConnectFrom(from, Harness::PortOf(server.HostAndPort()), 120s, window)) {}
    Peer(const Peer&) = delete;
    ~Peer() { close(m_Socket); }

    bool Send(std::string_view bytes, int flags = 0) {
        return send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | flags) == static_cast<ssize_t>(bytes.size());
    }

    /// Whether the server has hung up, or does so within the time given.
    bool IsCut(std::chrono::milliseconds patience = {}) {
        pollfd hangUp{.fd = m_Socket, .events = POLLRDHUP, .revents = 0};
        if (poll(&hangUp, 1, static_cast<int>(patience.count())) <= 0)
            return false;
        char byte = 0;
        const ssize_t count = recv(m_Socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return count == 0 || (count < 0 && errno != EAGAIN);
    }

    /// All that the server sends until it hangs up.
    std::string Reply() {
        std::string reply;
        std::array<char, 4096> bytes{};
        for (ssize_t count; (count = recv(m_Socket, bytes.data(), bytes.size(), 0)) > 0;)
            reply.append(bytes.data(), static_cast<std::size_t>(count));
        return reply;
    }

    /// Sends one request to the backend, after which the server hangs up unless `isKeptAlive`.
    bool Post(const Json& request, const std::string& token = "", bool isKeptAlive = false) {
        const std::string body = request.dump();
        return Send(fmt::format("POST /api HTTP/1.1\r\nHost: server\r\n{}Authorization: Bearer {}\r\n"
                                "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                                isKeptAlive ? "" : "Connection: close\r\n", token, body.size(), body));
    }

    /// The body of the reply to one request, or null when none came.
    Json Ask(const Json& request, const std::string& token = "") {
        Post(request, token);
        const std::string reply = Reply();
        const std::size_t start = reply.find("\r\n\r\n");
        return start == std::string::npos ? Json() : Json::parse(reply.substr(start + 4), nullptr, false);
    }

    /// Whether a request kept alive was answered, by the length that its reply gives.
    bool AskAgain(const Json& request, const std::string& token) {
        if (!Post(request, token, true))
            return false;
        std::string head;
        for (char byte = 0; !head.ends_with("\r\n\r\n") && recv(m_Socket, &byte, 1, 0) == 1;)
            head += byte;
        const std::size_t length = head.find("Content-Length: ");
        std::string body(length == std::string::npos ? 0 : std::stoul(head.substr(length + 16)), '\0');
        return head.starts_with("HTTP/1.1 200 ") &&
               recv(m_Socket, body.data(), body.size(), MSG_WAITALL) == static_cast<ssize_t>(body.size());
    }

private:
    int m_Socket;
};

/// A player who asks from one address, over a new connection each time.
struct Player {
    Player(const Harness::ServerProcess& server, const std::string& name, std::string from = "127.0.0.1")
        : server(&server), from(std::move(from)) {
        const Json reply = Ask({{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf(name)}});
        isIn = reply.contains("authToken");
        token = isIn ? reply["authToken"].get<std::string>() : "";
    }

    Json Ask(const Json& request) const { return Peer(*server, from).Ask(request, token); }
    bool Event(const std::string& key, Json attributes = Json::object()) const {
        attributes.update({{"request", "LogEvent"}, {"eventKey", key}});
        const Json reply = Ask(attributes);
        return reply.is_object() && !reply.contains("error");
    }
    bool Score(int score) const { return Event("SUBMIT_SCORE", {{"SUBMIT_SCORE", score}}); }
    int HintCards() const { return Ask({{"request", "AccountDetails"}})["virtualGoods"]["HINT_CARD"]; }
    int Total() const {
        const Json reply =
            Ask({{"request", "GetLeaderboardEntries"}, {"leaderboardShortCode", "GLOBAL_SCORE_ALLTIME"}});
        return reply["GLOBAL_SCORE_ALLTIME"].value("SUBMIT_SCORE", 0);
    }

    const Harness::ServerProcess* server;
    std::string from;
    bool isIn = false;
    std::string token;
};

/// A request for a player's own picture, which the backend draws, or null where the player has none.
Json PictureOf(const Player& player) {
    const std::string id = player.Ask({{"request", "SocialLogin"}, {"name", "Ada"}}).contains("accessToken")
                               ? player.Ask({{"request", "SocialGraph"}, {"path", "/me?fields=id"}}).value("id", "")
                               : "";
    if (id.size() != 16)
        return {};
    return {{"request", "SocialGraph"}, {"path", fmt::format("/{}/picture?type=square&width=128&height=128", id)}};
}

std::vector<std::string> At(std::chrono::seconds offset, std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--listen", "127.0.0.1:0", fmt::format("--clock-offset={}", offset.count())});
    return options;
}

TEST(Server, TakesNoScoreThatAMatchCouldNotScoreNorSoonerThanOneCanBePlayed) {
    std::optional<Harness::ServerProcess> server(std::in_place, Database());
    Player ada(*server, "Ada");
    // Three wins in a row are taken, as a lucky player may have them; a fourth must wait for the pace.
    const std::pair<int, bool> kScores[]{{601, false}, {1'000'000, false}, {595, false}, {600, true},
                                         {600, true},  {10, true},         {10, false},  {0, true}};
    for (const auto& [score, isTaken] : kScores)
        EXPECT_EQ(ada.Score(score), isTaken) << score;
    EXPECT_EQ(ada.Total(), 1210);

    // Real time runs on while a server starts, so the pace's exact second is held where the clock stands still.
    server.emplace(Database(), At(450s));
    EXPECT_TRUE(ada.Score(10));
    EXPECT_FALSE(ada.Score(10));
    EXPECT_EQ(ada.Total(), 1220);

    server.emplace(Database(), At(900s, {"--highest-score=100", "--shortest-match=0"}));
    EXPECT_FALSE(ada.Score(110));
    EXPECT_TRUE(ada.Score(100) && ada.Score(100));
    for (int i = 0; i < 3; ++i)
        ada.Event("AWARD_ACHIEVEMENT_FIRST_LOGIN");
    EXPECT_EQ(ada.HintCards(), 5);
}

TEST(Server, AnAddressMakesOnlyAFewAccountsADay) {
    std::optional<Harness::ServerProcess> server(std::in_place, Database());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Player(*server, fmt::format("Player {}", i)).isIn) << i;
    EXPECT_FALSE(Player(*server, "Player 6").isIn);
    EXPECT_TRUE(Player(*server, "Player 0").isIn);
    EXPECT_TRUE(Player(*server, "Player 6", "127.0.0.2").isIn);

    server.emplace(Database(), At(24h));
    EXPECT_TRUE(Player(*server, "Player 7").isIn);
    server.emplace(Database(), At(24h, {"--new-accounts-per-address=1"}));
    EXPECT_FALSE(Player(*server, "Player 8").isIn);
}

TEST(Server, SlowAndIdleConnectionsShutNobodyOut) {
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--request-time=3"});
    // Strangers on forty addresses, each holding as many connections as one address may.
    std::vector<std::unique_ptr<Peer>> slow, idle;
    for (int address = 0; address < 40; ++address)
        for (int i = 0; i < 8; ++i)
            (i % 2 ? slow : idle).push_back(std::make_unique<Peer>(server, fmt::format("127.0.1.{}", 10 + address)));
    Peer oneTooMany(server, "127.0.1.10");
    EXPECT_TRUE(oneTooMany.IsCut(5s));

    auto honest = std::async(std::launch::async, [&] { return Player(server, "Ada").isIn; });
    // One header byte after another, each well within any timeout of a single read.
    for (int tick = 0; tick < 15 && honest.wait_for(200ms) == std::future_status::timeout; ++tick)
        for (const auto& peer : slow)
            peer->Send("P");
    EXPECT_TRUE(honest.get());
    EXPECT_EQ(std::ranges::count_if(slow, [](const auto& peer) { return peer->IsCut(); }), 0)
        << "the player was answered only once some of the slow ones were cut";

    // Each request runs out of time three seconds after its first byte, however the bytes trickle on.
    for (const auto& peer : slow) {
        peer->Send("P");
        EXPECT_TRUE(peer->IsCut(60s));
    }
    EXPECT_TRUE(std::ranges::all_of(idle, [](const auto& peer) { return peer->IsCut(60s); }));
}

TEST(Server, CutsARequestThatOutlastsItsTimeHoweverItsBytesCome) {
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--request-time=1"});
    const std::string head = "POST /api HTTP/1.1\r\nHost: server\r\n";
    // What each client sends first, and then again and again.
    const std::pair<std::string, std::string> kTrickles[]{
        {"P", "O"},
        {head, "A: b\r\n"},
        {head + "Content-Length: 1000\r\n\r\n", "{"},
        {head + "Content-Length: 100\r\n\r\n", ""},
        {head + "Transfer-Encoding: chunked\r\n\r\n", "1\r\n{\r\n"},
    };
    // Each is cut no sooner than a second after it connected, by the clock of this process, which the server's
    // second cannot have begun before; a machine however slow only makes the cuts come later.
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::chrono::steady_clock::time_point> starts;
    for (const auto& [first, _] : kTrickles) {
        starts.push_back(std::chrono::steady_clock::now());
        peers.push_back(std::make_unique<Peer>(server, fmt::format("127.0.2.{}", peers.size() + 1)));
        peers.back()->Send(first);
    }
    std::vector<bool> isCut(peers.size());
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::ranges::count(isCut, false) > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms);
        for (std::size_t i = 0; i < peers.size(); ++i) {
            if (isCut[i])
                continue;
            if (!kTrickles[i].second.empty())
                peers[i]->Send(kTrickles[i].second);
            if ((isCut[i] = peers[i]->IsCut())) {
                EXPECT_GE(std::chrono::steady_clock::now() - starts[i], 1s)
                    << "cut before its time: " << kTrickles[i].first;
            }
        }
    }
    for (std::size_t i = 0; i < peers.size(); ++i)
        EXPECT_TRUE(isCut[i]) << kTrickles[i].first;
}

TEST(Server, RefusesEndlessHeadersWithinBoundedMemory) {
    const Harness::ServerProcess server(Database());
    Player(server, "Ada");
    const std::int64_t before = server.Resident();
    // Long lines from several connections, and many short ones.
    const std::string kLines[]{"X-Long: " + std::string(8000, 'a') + "\r\n", "A: b\r\n"};
    std::vector<std::future<std::string>> replies;
    for (int i = 0; i < 8; ++i) {
        replies.push_back(std::async(std::launch::async, [&, i] {
            Peer peer(server, fmt::format("127.0.3.{}", i + 1));
            const std::string& line = kLines[i % 2];
            peer.Send("POST /api HTTP/1.1\r\n");
            for (std::size_t sent = 0; sent < (4 << 20) && peer.Send(line); sent += line.size()) {
            }
            return peer.Reply();
        }));
    }
    for (auto& reply : replies) {
        const std::string text = reply.get();
        EXPECT_TRUE(text.empty() || text.starts_with("HTTP/1.1 431 ")) << text;
    }
    EXPECT_LT(server.Resident() - before, 16 << 10);
    EXPECT_TRUE(Player(server, "Bea").isIn);
}

TEST(Server, CutsAClientThatTakesNoReply) {
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--request-time=1"});
    Peer greedy(server, "127.0.0.2", 4096);
    std::string requests;
    for (int i = 0; i < 100; ++i)
        requests += "POST /api HTTP/1.1\r\nHost: server\r\nContent-Length: 2\r\n\r\n{}";
    // Requests pipelined as fast as they are taken, and no reply read: the server's buffers may hold many replies, so
    // how soon they are full depends on its speed.
    bool isCut = false;
    for (const auto end = std::chrono::steady_clock::now() + 120s; !isCut && std::chrono::steady_clock::now() < end;) {
        errno = 0;
        if (!greedy.Send(requests, MSG_DONTWAIT)) {
            isCut = errno == EPIPE || errno == ECONNRESET;
            std::this_thread::sleep_for(10ms);
        }
    }
    EXPECT_TRUE(isCut);
}

TEST(Server, AnswersOnlyWhatTheGameAsks) {
    const Harness::ServerProcess server(Database());
    const std::string json = "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    const std::pair<std::string, std::string> kRequests[]{
        {"GET /api HTTP/1.1\r\nHost: server\r\n\r\n", "404"},
        {"POST /api/ HTTP/1.1\r\nHost: server\r\n" + json, "404"},
        {"POST /api HTTP/1.1\r\nHost: server\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: "
         "2\r\n\r\n{}",
         "404"},
        {"POST /api HTTP/1.1\r\nHost: server\r\nContent-Length: 100000\r\n\r\n", "413"},
        {"POST /api HTTP/1.1\r\nHost: server\r\nTransfer-Encoding: chunked\r\n\r\n3000\r\n" + std::string(0x3000, ' '),
         "413"},
        {"POST /api HTTP/1.1\r\nHost: server\r\nContent-Length: x\r\n\r\n", "400"},
        {"POST /api HTTP/1.0\r\n" + json, "200"},
        {"POST /api HTTP/1.1\r\nHost: server\r\nConnection: close\r\nExpect: 100-continue\r\n" + json,
         "100 Continue\r\n\r\nHTTP/1.1 200"},
        {"POST /api HTTP/1.1\r\nHost: server\r\nConnection: close\r\nTransfer-Encoding: "
         "chunked\r\n\r\n1\r\n{\r\n1\r\n}\r\n0\r\n\r\n",
         "200"},
    };
    for (const auto& [request, status] : kRequests) {
        Peer peer(server, "127.0.0.2");
        peer.Send(request);
        EXPECT_THAT(peer.Reply(), testing::StartsWith(fmt::format("HTTP/1.1 {} ", status))) << request;
    }

    // Requests sent together on one connection are answered in turn.
    Peer peer(server, "127.0.0.2");
    peer.Send("POST /api HTTP/1.1\r\nHost: server\r\n" + json +
              "POST /api HTTP/1.1\r\nHost: server\r\nConnection: close\r\n" + json);
    const std::string replies = peer.Reply();
    const std::size_t second = replies.find("HTTP/1.1 200 ", 1);
    EXPECT_TRUE(replies.starts_with("HTTP/1.1 200 ") && second != std::string::npos) << replies;
}

TEST(Server, TurnsConnectionsAwayWhenOutOfDescriptorsAndRecovers) {
    // The server takes as many descriptors as it may, whatever it was started with.
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    const rlimit lower{.rlim_cur = std::min<rlim_t>(own.rlim_max, 256), .rlim_max = own.rlim_max};
    setrlimit(RLIMIT_NOFILE, &lower);
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--request-time=30"});
    setrlimit(RLIMIT_NOFILE, &own);
    rlimit its{};
    ASSERT_EQ(prlimit(server.Id(), RLIMIT_NOFILE, nullptr, &its), 0);
    EXPECT_EQ(its.rlim_cur, its.rlim_max);
    ASSERT_TRUE(Player(server, "Ada").isIn);
    const auto open = std::distance(std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", server.Id())),
                                    std::filesystem::directory_iterator());
    const rlimit few{.rlim_cur = static_cast<rlim_t>(open + 8), .rlim_max = static_cast<rlim_t>(open + 8)};
    ASSERT_EQ(prlimit(server.Id(), RLIMIT_NOFILE, &few, nullptr), 0);

    std::vector<std::unique_ptr<Peer>> idle;
    for (int i = 0; i < 64; ++i)
        idle.push_back(std::make_unique<Peer>(server, fmt::format("127.0.4.{}", i % 8 + 1)));
    // While it turns most of them away, it waits between tries rather than spin: it uses less than half of the time
    // that the test waits, however long that is on this machine.
    const auto start = server.ProcessorTime();
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<bool> isCut(idle.size());
    for (const auto end = wallStart + 60s;
         std::ranges::count(isCut, true) <= 32 && std::chrono::steady_clock::now() < end;)
        for (std::size_t i = 0; i < idle.size(); ++i)
            isCut[i] = isCut[i] || idle[i]->IsCut(10ms);
    EXPECT_GT(std::ranges::count(isCut, true), 32);
    const auto waited = std::chrono::steady_clock::now() - wallStart;
    EXPECT_LT(server.ProcessorTime() - start, std::max<std::chrono::nanoseconds>(waited / 2, 100ms))
        << "the server tried again and again to take connections";

    idle.clear();
    bool isIn = false;
    // The server takes connections again once it has descriptors, a pause at most after they were given back.
    for (const auto end = std::chrono::steady_clock::now() + 60s; !isIn && std::chrono::steady_clock::now() < end;)
        isIn = Player(server, "Bea").isIn;
    EXPECT_TRUE(isIn);
}

TEST(Server, AHandshakeTooIsCutWhenItTakesLongerThanARequestMay) {
    const OnlineTests::Certificate certificate;
    std::vector<std::string> options = certificate.ServerOptions();
    options.emplace_back("--request-time=1");
    const Harness::ServerProcess server(Database(), options);
    Peer slow(server, "127.0.0.2");
    // The head of a record of 512 bytes, whose body then trickles in.
    slow.Send("\x16\x03\x01\x02\x00");
    for (int tick = 0; tick < 10; ++tick) {
        std::this_thread::sleep_for(200ms);
        slow.Send("\x01");
    }
    EXPECT_TRUE(slow.IsCut());
}

TEST(Server, AWeeksPrizesArePaidOnceHoweverManyServersShareTheFile) {
    std::optional<Harness::ServerProcess> first(std::in_place, Database());
    Player ada(*first, "Ada");
    ASSERT_TRUE(ada.Score(600));
    first.reset();
    {
        // A crowded board takes a while to close, which leaves another server time to close it as well.
        Backend::Database db(Database());
        db.Run("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
               "INSERT INTO accounts (secret_hash, token_hash, country) SELECT i, i, 'GB' FROM n");
        db.Run("INSERT INTO scores (account, board, score, games, friend) "
               "SELECT id, board, 10, 0, 0 FROM accounts, open_boards WHERE id > 1");
    }

    // Closing the board may take longer than a request's usual time on a slow machine, and the asks wait for it.
    const std::vector<std::string> options = At(7 * 24h, {"--request-time=600"});
    const Harness::ServerProcess one(Database(), options), other(Database(), options);
    std::vector<std::future<bool>> asks;
    for (int i = 0; i < 16; ++i) {
        Player asker = ada;
        asker.server = i % 2 ? &other : &one;
        asker.from = fmt::format("127.0.0.{}", 10 + i);
        // One server may hold the file for longer than the other waits for it, which then answers with an error
        // and is asked again; whichever closes the week, it is paid once.
        asks.push_back(std::async(std::launch::async, [asker] {
            for (int attempt = 0; attempt < 30; ++attempt)
                if (asker.Ask({{"request", "AccountDetails"}}).contains("userId"))
                    return true;
            return false;
        }));
    }
    for (auto& ask : asks)
        EXPECT_TRUE(ask.get());
    ada.server = &one;
    EXPECT_EQ(ada.HintCards(), 10 + 3);
}

TEST(Server, ARequestThatWaitedLongerThanItsTimeIsTurnedAwayUnrun) {
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--request-time=1"});
    ASSERT_TRUE(Player(server, "Ada").isIn);
    std::vector<std::unique_ptr<Peer>> peers;
    {
        // Another process holds the file, so the workers are all taken and the requests beyond them wait.
        Backend::Database db(Database());
        const SQLite::Transaction held = db.Begin();
        for (int i = 0; i < 100; ++i) {
            peers.push_back(std::make_unique<Peer>(server, fmt::format("127.0.5.{}", i / 8 + 1)));
            peers.back()->Post({{"request", "AccountDetails"}});
        }
        // A connection that sends nothing is cut once the server's own clock has run a request's time since it came,
        // after the requests: those that came first have then waited longer than their time.
        Peer idle(server, "127.0.5.99");
        EXPECT_TRUE(idle.IsCut(60s));
    }
    std::map<std::string, int> replies;
    for (const auto& peer : peers)
        ++replies[peer->Reply().substr(0, 12)];
    EXPECT_GT(replies["HTTP/1.1 503"], 0);
    EXPECT_EQ(replies["HTTP/1.1 503"] + replies["HTTP/1.1 200"], std::ssize(peers));
    EXPECT_TRUE(Player(server, "Bea").isIn);
}

TEST(Server, ManyRequestsFromOthersDelayAPlayerByOneTurnOfEach) {
    // Each picture is drawn anew, so that the workers stay busy.
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--picture-memory=0"});
    const Player ada(server, "Ada");
    const Json picture = PictureOf(ada);
    ASSERT_FALSE(picture.is_null());

    // Eighty addresses, each asking for pictures on as many connections as it may hold, keep the workers' queue long.
    constexpr int kAddresses = 80;
    std::atomic<int> answered = 0;
    std::atomic<bool> isFlooding = true;
    std::vector<std::jthread> flood;
    for (int i = 0; i < kAddresses * 8; ++i)
        flood.emplace_back([&, from = fmt::format("127.0.6.{}", i / 8 + 1)] {
            Peer peer(server, from);
            while (isFlooding && peer.AskAgain(picture, ada.token))
                ++answered;
        });
    for (int tick = 0; tick < 600 && answered < 2 * std::ssize(flood); ++tick)
        std::this_thread::sleep_for(50ms);
    ASSERT_GE(answered, 2 * std::ssize(flood));

    const int before = answered;
    EXPECT_TRUE(ada.Ask({{"request", "AccountDetails"}}).contains("userId"));
    const int ahead = answered - before;
    isFlooding = false;
    // In turn, one request of each address may go first, besides those that the workers already had; in one line,
    // nearly all of them.
    EXPECT_LT(ahead, std::ssize(flood) / 2) << "the player waited for " << ahead << " pictures";
}

TEST(Server, SpeaksPlainHttpOnlyOnLoopbackUnlessToldTo) {
    const auto failure = [](std::vector<std::string> options) {
        try {
            Harness::ServerProcess server(Database(), std::move(options));
            return std::string("it started");
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    // An address of no machine: the server cannot listen there, but says why only if it tried.
    EXPECT_THAT(failure({"--listen", "192.0.2.1:0"}), testing::HasSubstr("--cert"));
    EXPECT_THAT(failure({"--listen", "192.0.2.1:0", "--plain-http"}), testing::HasSubstr("Cannot listen"));
    EXPECT_EQ(failure({"--listen", "127.0.0.2:0"}), "it started");
}

TEST(Server, DrawingPicturesHoldsUpNoOtherRequest) {
    // Each picture is drawn anew, rather than given as it was kept.
    const Harness::ServerProcess server(Database(), {"--listen", "127.0.0.1:0", "--picture-memory=0"});
    const Player ada(server, "Ada");
    const Json picture = PictureOf(ada);
    ASSERT_FALSE(picture.is_null());
    const auto timeOf = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::steady_clock::now() - start;
    };

    std::atomic<bool> isFlooding = true;
    std::vector<std::jthread> flood;
    for (int i = 0; i < 16; ++i)
        flood.emplace_back([&, from = fmt::format("127.0.0.{}", 10 + i)] {
            Player flooder = ada;
            flooder.from = from;
            while (isFlooding)
                flooder.Ask(picture);
        });
    std::this_thread::sleep_for(100ms);
    // Pictures and other requests in turn, so that both meet the same flood on the same machine. Behind one lock,
    // each other request would wait for the pictures ahead of it, nearly as long as one more picture takes. The
    // middle times of all of them leave out the odd request that a busy machine or a full queue of connections holds
    // up, and give one verdict.
    const auto ms = [](auto time) { return std::chrono::duration<double, std::milli>(time).count(); };
    const auto middle = [](std::vector<double> times) {
        std::ranges::nth_element(times, times.begin() + times.size() / 2);
        return times[times.size() / 2];
    };
    std::vector<double> pictures, others;
    for (int i = 0; i < 33; ++i) {
        pictures.push_back(ms(timeOf([&] { EXPECT_TRUE(ada.Ask(picture).contains("png")); })));
        others.push_back(ms(timeOf([&] { EXPECT_TRUE(ada.Ask({{"request", "AccountDetails"}}).contains("userId")); })));
    }
    isFlooding = false;
    EXPECT_LT(middle(others) * 2, middle(pictures)) << fmt::format("other requests took {:.0f} ms, pictures {:.0f} ms",
                                                                   fmt::join(others, " "), fmt::join(pictures, " "));
}

} // namespace
} // namespace KVB::Dravik
