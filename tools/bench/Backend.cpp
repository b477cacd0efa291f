#include "bench/Commands.h"

#include "backend/Database.h"
#include "backend/Secrets.h"
#include "backend/Service.h"
#include "bench/Crowds.h"
#include "bench/Figures.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace KVB::Dravik::Bench {
namespace {

using Json = nlohmann::json;

constexpr int kClients = 4;
constexpr int kRequestsEach = 2000;
constexpr int kSpendsEachPlayer = 500;
constexpr int kPlayers = 100'000;
constexpr int kPages = 1000;
constexpr int kCardsEach = 1'000'000;
/// Idle connections are opened in steps of this many, up to the most; each address holds as many as it may.
constexpr int kIdleStep = 1000;
constexpr int kMostIdle = 10'000;
constexpr int kIdlePerAddress = 8;
constexpr int kHonestRequests = 300;
constexpr double kHonestMilliseconds = 50;
constexpr std::size_t kTlsIdle = 1000;
constexpr std::string_view kHalfRequest = "POST /api HTTP/1.1\r\nHost: server\r\nContent-Type: application/json\r\n";

const Json kSpend{{"request", "ConsumeVirtualGood"}, {"shortCode", "HINT_CARD"}, {"quantity", 1}};
const Json kScore{{"request", "LogEvent"}, {"eventKey", "SUBMIT_SCORE"}, {"SUBMIT_SCORE", 10}};

/// One player at a time, over one connection.
class Client {
public:
    explicit Client(const std::string& address) : m_Http(address) {
        m_Http.set_keep_alive(true);
        m_Http.set_tcp_nodelay(true);
    }

    std::optional<Json> Try(const Json& request) {
        const httplib::Result result =
            m_Http.Post(std::string(Backend::kRequestPath), request.dump(), "application/json");
        const Json reply = result ? Json::parse(result->body, nullptr, false) : Json();
        return reply.is_object() && !reply.contains("error") ? std::optional(reply) : std::nullopt;
    }

    Json Ask(const Json& request) { return Try(request).value(); }

    void LogIn(int player) {
        const std::string secret = Backend::HashOf(std::to_string(player));
        m_Http.set_bearer_token_auth(
            Ask({{"request", "DeviceAuthentication"}, {"deviceSecret", secret}}).at("authToken").get<std::string>());
    }

private:
    httplib::Client m_Http;
};

/// Runs the clients side by side, each logged in as a player of its own.
void Together(const std::string& address, const std::function<void(Client&, int)>& work) {
    std::vector<std::jthread> threads;
    for (int index = 0; index < kClients; ++index) {
        threads.emplace_back([&, index] {
            Client client(address);
            client.LogIn(index);
            work(client, index);
        });
    }
}

double PerSecond(const std::string& address, const std::function<void(Client&, int)>& request) {
    const double milliseconds = Milliseconds([&] {
        Together(address, [&](Client& client, int index) {
            for (int i = 1; i <= kRequestsEach; ++i)
                request(client, i * kClients + index);
        });
    });
    return std::round(kClients * kRequestsEach * 1000 / milliseconds);
}

/// Everyone else has scored more than the player, whose rank is then the dearest to find.
std::vector<double> PageTimes(const std::string& address, Backend::Database& db) {
    Client client(address);
    client.LogIn(0);
    client.Ask(kScore);
    const std::string board = *db.One<std::string>("SELECT board FROM open_boards WHERE global");
    db.Run("WITH RECURSIVE n(i) AS (SELECT count(*) + 1 FROM accounts UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
           "INSERT INTO accounts (secret_hash, token_hash, name, country) SELECT i, i, 'Player ' || i, 'GB' FROM n",
           kPlayers);
    db.Run("INSERT OR IGNORE INTO scores (account, board, score, games, friend) "
           "SELECT id, ?, 2 + id * 7919 % 50000, 1, 0 FROM accounts",
           board);

    std::vector<double> times;
    for (int i = 0; i < kPages; ++i) {
        times.push_back(Milliseconds([&] {
            client.Ask({{"request", "LeaderboardData"}, {"leaderboardShortCode", board}, {"entryCount", 30}});
            client.Ask({{"request", "AroundMeLeaderboard"}, {"leaderboardShortCode", board}, {"entryCount", 2}});
        }));
    }
    return times;
}

/// Kills the server under load, and counts the spends and scores that it acknowledged but did not keep.
Json LossAfterKill(Harness::ServerProcess& server, const std::filesystem::path& file) {
    const auto totals = [&] {
        Backend::Database db(file);
        return std::pair(*db.One<std::int64_t>("SELECT sum(hint_cards) FROM accounts"),
                         *db.One<std::int64_t>("SELECT sum(score) FROM scores WHERE board = 'GLOBAL_SCORE_ALLTIME'"));
    };
    const auto [cardsBefore, pointsBefore] = totals();
    std::atomic<int> spends = 0, scores = 0;
    Together(server.Address(), [&, id = server.Id()](Client& client, int) {
        while (client.Try(kSpend) && (++spends, client.Try(kScore)))
            if (++scores == kRequestsEach)
                kill(id, SIGKILL);
    });
    server.Kill();

    const auto [cards, points] = totals();
    const auto missing = [](std::int64_t acknowledged, std::int64_t kept) {
        return std::max<std::int64_t>(acknowledged - kept, 0);
    };
    return {{"acknowledged", spends + scores},
            {"lost", missing(spends, cardsBefore - cards) +
                         missing(scores, (points - pointsBefore) / kScore.at("SUBMIT_SCORE").get<int>())}};
}

/// A connection that sends nothing, from the loopback address of the stranger that `index` counts.
int Idle(const std::string& hostAndPort, int index) {
    const int stranger = index / kIdlePerAddress;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    address.sin_addr.s_addr = htonl(0x7f0a0001 + static_cast<std::uint32_t>(stranger / 250 * 256 + stranger % 250));
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("A loopback address cannot be taken.");
    const std::size_t colon = hostAndPort.rfind(':');
    address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(hostAndPort.substr(colon + 1))));
    inet_pton(AF_INET, hostAndPort.substr(0, colon).c_str(), &address.sin_addr);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("The server took no more connections.");
    return socket;
}

bool IsOpen(int socket) {
    char byte = 0;
    const ssize_t count = recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return count > 0 || (count < 0 && errno == EAGAIN);
}

/// Holds ever more idle connections open while one honest player asks, until the player's answers slow down.
Json IdleConnections(const std::filesystem::path& file) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    const int most = std::min<int>(kMostIdle, static_cast<int>(limit.rlim_cur) - 100);

    // Long enough a time that no connection is cut while they are counted.
    Harness::ServerProcess server(file, {"--listen", "127.0.0.1:0", "--request-time=600"});
    Client honest(server.Address());
    honest.LogIn(0);
    const auto latency = [&] {
        // A new connection comes after all those before it, so once it is answered every one of them is taken.
        Client(server.Address()).Try({{"request", "AccountDetails"}});
        std::vector<double> times;
        for (int i = 0; i < kHonestRequests; ++i)
            times.push_back(Milliseconds([&] { honest.Ask({{"request", "AccountDetails"}}); }));
        return Percentile(times, 99);
    };
    latency();
    const std::int64_t before = server.Resident();

    std::vector<int> idle;
    Json report{{"held", 0}, {"ms_p99", latency()}};
    for (int count = std::min(kIdleStep, most);; count = std::min(count + kIdleStep, most)) {
        while (std::ssize(idle) < count)
            idle.push_back(Idle(server.HostAndPort(), static_cast<int>(idle.size())));
        const double p99 = latency();
        if (p99 >= kHonestMilliseconds)
            break;
        const double each = static_cast<double>(server.Resident() - before) / count;
        report = {{"held", std::ranges::count_if(idle, IsOpen)}, {"ms_p99", p99}, {"kb_each", Rounded(each)}};
        if (count == most)
            break;
    }
    // The same connections, each with half a request sent, as the slowest strangers leave them.
    for (const int socket : idle)
        send(socket, kHalfRequest.data(), kHalfRequest.size(), MSG_NOSIGNAL);
    const double p99 = latency();
    report["mid_request"] = {
        {"held", std::ranges::count_if(idle, IsOpen)},
        {"ms_p99", p99},
        {"kb_each", Rounded(static_cast<double>(server.Resident() - before) / static_cast<double>(idle.size()))}};
    for (const int socket : idle)
        close(socket);
    return report;
}

/// Idle connections in TLS, each with its handshake done, as a server with a certificate holds them.
Json IdleTlsConnections(const std::filesystem::path& folder) {
    const std::string certificate = folder / "cert.pem", key = folder / "key.pem";
    Harness::ChildProcess maker({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                 "-nodes", "-subj", "/CN=127.0.0.1", "-out", certificate, "-keyout", key});
    if (maker.Wait().exitCode != 0)
        throw std::runtime_error("No certificate could be made.");
    Harness::ServerProcess server(
        folder / "tls.db", {"--listen", "127.0.0.1:0", "--cert", certificate, "--key", key, "--request-time=600"});
    // Only the server's memory is measured, so its certificate need not be checked.
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    std::vector<std::pair<int, std::unique_ptr<SSL, decltype(&SSL_free)>>> idle;
    const auto open = [&] {
        const int socket = Idle(server.HostAndPort(), static_cast<int>(idle.size()));
        idle.emplace_back(socket, std::unique_ptr<SSL, decltype(&SSL_free)>(SSL_new(tls.get()), SSL_free));
        SSL_set_fd(idle.back().second.get(), socket);
        if (SSL_connect(idle.back().second.get()) != 1)
            throw std::runtime_error("A handshake failed.");
    };
    open();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::int64_t before = server.Resident();
    while (idle.size() <= kTlsIdle)
        open();
    // The server takes the client's last handshake message after the client is done with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double each = static_cast<double>(server.Resident() - before) / kTlsIdle;
    const auto held = std::ranges::count_if(idle, [](const auto& connection) { return IsOpen(connection.first); });
    for (const auto& connection : idle)
        close(connection.first);
    return {{"held", held - 1}, {"kb_each", Rounded(each)}};
}

/// How long each crowd lasts.
std::chrono::seconds crowdTime{20};

void MeasureBackend() {
    std::signal(SIGPIPE, SIG_IGN);
    const Harness::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "backend.db";
    // Thousands of players on one address, each scoring as fast as it can.
    Harness::ServerProcess server(file,
                                  {"--listen", "127.0.0.1:0", "--new-accounts-per-address=0", "--shortest-match=0"});

    nlohmann::ordered_json report;
    report["logins_per_second"] = PerSecond(server.Address(), [](Client& client, int player) { client.LogIn(player); });
    {
        Backend::Database db(file);
        db.Run("UPDATE accounts SET hint_cards = ?", kCardsEach);
        // Each with an id of its own, as the game spends. The server keeps only so many replies of one player, so each
        // client goes on as another player from time to time, one who logged in above and so has cards to spend.
        report["spends_per_second"] = PerSecond(server.Address(), [](Client& client, int request) {
            if (request / kClients % kSpendsEachPlayer == 0)
                client.LogIn(request);
            Json spend = kSpend;
            spend["requestId"] = std::to_string(request);
            client.Ask(spend);
        });
        const std::vector<double> times = PageTimes(server.Address(), db);
        report["page"] = {{"players", kPlayers}, {"ms_p50", Percentile(times, 50)}, {"ms_p99", Percentile(times, 99)}};
    }
    report["kill"] = LossAfterKill(server, file);
    report["idle_connections"] = IdleConnections(folder.Path() / "idle.db");
    report["idle_tls_connections"] = IdleTlsConnections(folder.Path());
    report["crowds"] = MeasureCrowds(folder.Path(), crowdTime);
    std::cout << report << '\n';
}

} // namespace

void AddBackendCommand(CLI::App& bench) {
    CLI::App* backend =
        bench.add_subcommand("backend", "Loads a dravik-server over loopback")->callback(MeasureBackend);
    backend
        ->add_option_function<int>(
            "--crowd-seconds", [](int count) { crowdTime = std::chrono::seconds(count); },
            "How long each crowd of strangers lasts [20]")
        ->check(CLI::PositiveNumber);
}

} // namespace KVB::Dravik::Bench
