#include "backend/Secrets.h"
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"
#include "harness/Loopback.h"
#include "online/BackendFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

/// A dravik-server started with at most `descriptors` open at once, when that is given, and the bounds it derives.
class Server {
public:
    explicit Server(std::vector<std::string> options, int descriptors = 0)
        : m_Process(Command(std::move(options), descriptors)) {
        const std::string greeting = m_Process.ReadLine().value_or("");
        EXPECT_THAT(greeting, testing::StartsWith("Listening on "));
        port = static_cast<std::uint16_t>(std::stoi(greeting.substr(greeting.rfind(':') + 1)));
        const std::string bounds = m_Process.ReadLine().value_or("");
        EXPECT_GE(std::sscanf(bounds.c_str(), "Holding at most %d connections, %d", &connections, &handshakes), 1)
            << bounds;
    }

    pid_t Id() const { return m_Process.Id(); }
    /// The descriptors that it holds now.
    std::ptrdiff_t Descriptors() const {
        return std::distance(std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", Id())),
                             std::filesystem::directory_iterator());
    }
    /// The most memory that it has held, in kilobytes.
    std::int64_t Peak() const {
        std::ifstream status(fmt::format("/proc/{}/status", Id()));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:"))
                return std::stoll(line.substr(6));
        return 0;
    }
    std::int64_t Resident() const { return m_Process.Resident(); }
    /// Whether its memory figures are its own: a sanitizer's allocator pads what it gives and keeps what is freed.
    bool HasItsOwnFigures() const {
        const std::optional<std::string> sanitizer = m_Process.SanitizingAllocator();
        if (sanitizer)
            std::cout << "Its memory is not judged: the server runs on the allocator of lib" << *sanitizer << ".\n";
        return !sanitizer;
    }

    std::uint16_t port = 0;
    int connections = 0;
    int handshakes = 0;

private:
    static std::vector<std::string> Command(std::vector<std::string> options, int descriptors) {
        options.insert(options.begin(), {Harness::Program("dravik-server"), "--db",
                                         (Engine::Paths::Data() / "server.db").string(), "--listen", "127.0.0.1:0"});
        if (descriptors > 0)
            options.insert(options.begin(), {"prlimit", fmt::format("--nofile={0}:{0}", descriptors)});
        return options;
    }

    Harness::ChildProcess m_Process;
};

/// A connection to the server from a loopback address of its own, as from another machine, over TLS once `Shake` is
/// called.
class Peer {
public:
    Peer(const Server& server, const std::string& from) : m_Socket(Harness::ConnectFrom(from, server.port, 20s)) {}
    Peer(const Peer&) = delete;
    ~Peer() {
        m_Tls.reset();
        close(m_Socket);
    }

    void Send(std::string_view bytes) { send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Whether the server has hung up, whatever it sent before that is still unread.
    bool IsCut() const {
        pollfd hangUp{.fd = m_Socket, .events = POLLRDHUP, .revents = 0};
        return poll(&hangUp, 1, 0) == 1 && (hangUp.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

    /// Begins a handshake, resuming `session` where one is given, and goes on with it to its end unless `isStalled`.
    bool Shake(SSL_CTX* context, SSL_SESSION* session = nullptr, bool isStalled = false) {
        m_Tls.reset(SSL_new(context));
        SSL_set_fd(m_Tls.get(), m_Socket);
        if (session)
            SSL_set_session(m_Tls.get(), session);
        if (!isStalled)
            return SSL_connect(m_Tls.get()) == 1;
        // The client's first flight goes out whole, and then the client reads nothing more.
        BIO* from = BIO_new(BIO_s_mem());
        BIO* to = BIO_new(BIO_s_mem());
        SSL_set_bio(m_Tls.get(), from, to);
        if (SSL_get_error(m_Tls.get(), SSL_connect(m_Tls.get())) != SSL_ERROR_WANT_READ)
            return false;
        char* flight = nullptr;
        const long length = BIO_get_mem_data(to, &flight);
        Send(std::string_view(flight, static_cast<std::size_t>(length)));
        return true;
    }
    SSL* Tls() const { return m_Tls.get(); }

    /// The body of the reply to one request, or null when none came.
    Json Ask(const Json& request, const std::string& token = "") {
        const std::string body = request.dump();
        const std::string bytes =
            fmt::format("POST /api HTTP/1.1\r\nHost: server\r\nConnection: close\r\nAuthorization: Bearer {}\r\n"
                        "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                        token, body.size(), body);
        std::string reply;
        std::array<char, 4096> buffer{};
        if (m_Tls) {
            SSL_write(m_Tls.get(), bytes.data(), static_cast<int>(bytes.size()));
            for (int count; (count = SSL_read(m_Tls.get(), buffer.data(), buffer.size())) > 0;)
                reply.append(buffer.data(), static_cast<std::size_t>(count));
        } else {
            Send(bytes);
            for (ssize_t count; (count = recv(m_Socket, buffer.data(), buffer.size(), 0)) > 0;)
                reply.append(buffer.data(), static_cast<std::size_t>(count));
        }
        const std::size_t start = reply.find("\r\n\r\n");
        return start == std::string::npos ? Json() : Json::parse(reply.substr(start + 4), nullptr, false);
    }

private:
    int m_Socket;
    std::unique_ptr<SSL, decltype(&SSL_free)> m_Tls{nullptr, SSL_free};
};

/// The `index`th stranger's address, eight connections to an address as each may hold.
std::string Stranger(int index) {
    return fmt::format("127.11.{}.{}", index / 8 / 200, index / 8 % 200 + 1);
}

/// A client that checks no certificate, as only the server's side is under test.
std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> Client() {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    SSL_CTX_set_session_cache_mode(tls.get(), SSL_SESS_CACHE_CLIENT);
    return tls;
}

/// The honest player, who logs in from 127.0.0.1 on a new connection each time.
bool LogsIn(const Server& server, SSL_CTX* tls = nullptr) {
    Peer peer(server, "127.0.0.1");
    if (tls && !peer.Shake(tls))
        return false;
    return peer.Ask({{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf("Ada")}})
        .contains("authToken");
}

/// Waits until `isDone`, for a few seconds at most.
bool Eventually(const std::function<bool()>& isDone) {
    for (int tick = 0; tick < 200; ++tick) {
        if (isDone())
            return true;
        std::this_thread::sleep_for(25ms);
    }
    return isDone();
}

TEST(Crowd, AFullServerCutsWhoWaitedLongestAndLetsEveryNewcomerIn) {
    const Server server({"--request-time=60"}, 160);
    // Its descriptors bound it, well below what its memory would allow.
    ASSERT_GT(server.connections, 16);
    ASSERT_LT(server.connections, 160);
    const int crowd = server.connections * 3;

    // Strangers hold idle sockets from many addresses, as many on each as one may; then one of the oldest sends half
    // a request, which wins it no more time than the idle ones have.
    std::vector<std::unique_ptr<Peer>> strangers;
    for (int i = 0; i < server.connections; ++i)
        strangers.push_back(std::make_unique<Peer>(server, Stranger(i)));
    strangers.front()->Send("POST /api HTTP/1.1\r\nHost: server\r\n");
    for (int i = server.connections; i < crowd; ++i)
        strangers.push_back(std::make_unique<Peer>(server, Stranger(i)));
    EXPECT_TRUE(Eventually([&] {
        return std::ranges::count_if(strangers, [](const auto& peer) { return peer->IsCut(); }) >=
               crowd - server.connections;
    }));
    const std::ptrdiff_t descriptors = server.Descriptors();

    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(LogsIn(server)) << i;
    EXPECT_LE(server.Descriptors(), descriptors + 1);
    const auto isCut = [](const auto& peer) { return peer->IsCut(); };
    // Those cut are the oldest: the first two thirds, and the few that the player's calls made room for.
    const std::ptrdiff_t cut = std::ranges::count_if(strangers, isCut);
    EXPECT_TRUE(std::all_of(strangers.begin(), strangers.begin() + crowd - server.connections, isCut));
    EXPECT_LE(cut, crowd - server.connections + 10 + 1);
    EXPECT_TRUE(std::none_of(strangers.end() - server.connections / 2, strangers.end(), isCut));
}

TEST(Crowd, HandshakesHoldTheirMemoryOnlyOnceTheirFirstFlightIsWholeAndTheOldestGoesFirst) {
    const OnlineTests::Certificate certificate;
    std::vector<std::string> options = certificate.ServerOptions();
    options.erase(options.begin(), options.begin() + 2);
    options.insert(options.end(), {"--memory=2", "--request-time=60"});
    const Server server(options);
    ASSERT_GE(server.handshakes, 4);
    ASSERT_GT(server.connections, 3 * server.handshakes);
    const auto tls = Client();
    ASSERT_TRUE(LogsIn(server, tls.get()));
    const std::int64_t before = server.Resident();

    // The head of a record that announces 16 KB, and of a handshake message as long, and then silence.
    std::vector<std::unique_ptr<Peer>> silent;
    for (int i = 0; i < server.connections / 2; ++i) {
        silent.push_back(std::make_unique<Peer>(server, Stranger(i)));
        silent.back()->Send(std::string("\x16\x03\x01\x40\x00\x01\x00\x3f\xfc", 9));
    }
    // Before, each cost over a hundred kilobytes; now its socket and the bytes that it sent.
    if (server.HasItsOwnFigures()) {
        EXPECT_TRUE(Eventually([&] { return server.Resident() - before < std::ssize(silent) * 8; }))
            << "silent clients cost " << (server.Resident() - before) / std::ssize(silent) << " KB each";
    }

    // Whole first flights, whose handshakes then wait for the client.
    std::vector<std::unique_ptr<Peer>> stalled;
    for (int i = 0; i < 3 * server.handshakes; ++i) {
        stalled.push_back(std::make_unique<Peer>(server, Stranger(server.connections / 2 + i)));
        ASSERT_TRUE(stalled.back()->Shake(tls.get(), nullptr, true)) << i;
    }
    const auto isCut = [](const auto& peer) { return peer->IsCut(); };
    EXPECT_TRUE(Eventually([&] { return std::ranges::count_if(stalled, isCut) >= 2 * server.handshakes; }));
    EXPECT_TRUE(std::all_of(stalled.begin(), stalled.begin() + 2 * server.handshakes, isCut));
    EXPECT_TRUE(std::none_of(stalled.end() - server.handshakes + 1, stalled.end(), isCut))
        << "a newer handshake was cut before an older one";
    EXPECT_TRUE(std::none_of(silent.begin(), silent.end(), isCut)) << "a silent client was cut with room to spare";

    EXPECT_TRUE(LogsIn(server, tls.get()));
    EXPECT_TRUE(stalled.front()->IsCut());
}

TEST(Crowd, IdleSessionsCostLittleAndAResumedOneSkipsTheFullHandshake) {
    const OnlineTests::Certificate certificate;
    std::vector<std::string> options = certificate.ServerOptions();
    options.erase(options.begin(), options.begin() + 2);
    options.emplace_back("--request-time=60");
    const Server server(options);
    const auto tls = Client();
    Peer first(server, "127.0.0.1");
    ASSERT_TRUE(first.Shake(tls.get()));
    ASSERT_TRUE(first.Ask({{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf("Ada")}})
                    .contains("authToken"));
    // The ticket comes after the handshake, and is kept once the reply has been read.
    const std::unique_ptr<SSL_SESSION, decltype(&SSL_SESSION_free)> session(SSL_get1_session(first.Tls()),
                                                                            SSL_SESSION_free);
    ASSERT_TRUE(session && SSL_SESSION_is_resumable(session.get()));

    Peer next(server, "127.0.0.1");
    ASSERT_TRUE(next.Shake(tls.get(), session.get()));
    EXPECT_EQ(SSL_session_reused(next.Tls()), 1);
    EXPECT_TRUE(next.Ask({{"request", "AccountDetails"}}).is_object());

    const std::int64_t before = server.Resident();
    std::vector<std::unique_ptr<Peer>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<Peer>(server, Stranger(i)));
        ASSERT_TRUE(idle.back()->Shake(tls.get()));
    }
    // A session with its buffers released keeps only its state: it was 77 KB, with buffers held between requests.
    if (server.HasItsOwnFigures()) {
        EXPECT_TRUE(Eventually([&] { return server.Resident() - before < 200 * 32; }))
            << "each idle session costs " << (server.Resident() - before) / 200 << " KB";
    }
    EXPECT_TRUE(std::ranges::none_of(idle, [](const auto& peer) { return peer->IsCut(); }));
    EXPECT_TRUE(LogsIn(server, tls.get()));
}

} // namespace
} // namespace KVB::Dravik
