#include "bench/Crowds.h"

#include "backend/Secrets.h"
#include "backend/Service.h"
#include "bench/Figures.h"
#include "harness/ChildProcess.h"

#include <fmt/format.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace KVB::Dravik::Bench {
namespace {

using namespace std::chrono;
using Json = nlohmann::json;

/// The descriptors that the server may open: half of what this process may, so that a crowd outnumbers them.
constexpr rlim_t kServerDescriptors = 10'000;
/// What the crowd keeps for itself besides its connections.
constexpr rlim_t kOwnDescriptors = 1000;
constexpr milliseconds kHonestPeriod{250};
constexpr milliseconds kSamplePeriod{100};
/// The threads that drive a crowd: enough to make one of thousands, few enough to leave the server its cores.
constexpr int kCrowdThreads = 3;
constexpr int kHandshakes = 1000;
/// The head of a record that announces 16 KB, and of a handshake message as long.
constexpr std::string_view kRecordHeader("\x16\x03\x01\x40\x00\x01\x00\x3f\xfc", 9);

enum class Kind {
    /// Connects, and sends nothing.
    Silent,
    /// Sends the head of a handshake's first record, and then nothing.
    RecordHeader,
    /// Shakes hands, and then sends nothing.
    Session,
    /// Asks for the same picture again and again on one connection.
    Pictures,
};

struct Crowd {
    std::string_view name;
    bool isTls;
    int addresses;
    int each;
    Kind kind;
};

constexpr Crowd kCrowds[]{
    {"tls_record_header", true, 2000, 8, Kind::RecordHeader},
    {"tls_idle_sessions", true, 2000, 8, Kind::Session},
    {"idle_sockets", false, 5000, 8, Kind::Silent},
    {"tls_idle_sockets", true, 5000, 8, Kind::Silent},
    {"pictures", false, 5000, 3, Kind::Pictures},
    {"tls_pictures", true, 5000, 3, Kind::Pictures},
};

using Tls = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using Session = std::unique_ptr<SSL_SESSION, decltype(&SSL_SESSION_free)>;

/// A client that checks no certificate: only the server is measured. It offers the key exchanges that `groups` names,
/// or those of this host's defaults.
Tls Client(const char* groups = nullptr) {
    Tls tls(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    if (groups)
        SSL_CTX_set1_groups_list(tls.get(), groups);
    SSL_CTX_set_session_cache_mode(tls.get(), SSL_SESS_CACHE_CLIENT);
    return tls;
}

std::string Post(const Json& request, const std::string& token, bool isKeptAlive) {
    const std::string body = request.dump();
    return fmt::format("POST {} HTTP/1.1\r\nHost: server\r\n{}Authorization: Bearer {}\r\n"
                       "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                       Backend::kRequestPath, isKeptAlive ? "" : "Connection: close\r\n", token, body.size(), body);
}

/// The length of a whole reply at the start of `bytes`, or 0 while it is not all there.
std::size_t ReplyLength(const std::string& bytes) {
    const std::size_t end = bytes.find("\r\n\r\n");
    const std::size_t length = bytes.find("Content-Length: ");
    if (end == std::string::npos || length == std::string::npos || length > end)
        return 0;
    const std::size_t whole = end + 4 + std::stoul(bytes.substr(length + 16));
    return bytes.size() >= whole ? whole : 0;
}

/// A socket to the server from `from`, connected at once or under way unless `isBlocking`.
int Connect(std::uint32_t from, std::uint16_t port, bool isBlocking) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (isBlocking ? 0 : SOCK_NONBLOCK), 0);
    const int on = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(from)}, .sin_zero = {}};
    bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        close(socket);
        return -1;
    }
    return socket;
}

/// One request on a new connection, resuming `session` in TLS and keeping the newest one there. Empty where the call
/// was refused, reset or not answered.
std::string Call(std::uint16_t port, SSL_CTX* tls, Session& session, const std::string& request) {
    const int socket = Connect(INADDR_LOOPBACK, port, true);
    if (socket < 0)
        return {};
    // As long as the game waits.
    const timeval patience{.tv_sec = 9, .tv_usec = 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    std::unique_ptr<SSL, decltype(&SSL_free)> stream(tls ? SSL_new(tls) : nullptr, SSL_free);
    std::string reply;
    std::array<char, 4096> bytes{};
    if (stream) {
        SSL_set_fd(stream.get(), socket);
        if (session)
            SSL_set_session(stream.get(), session.get());
        if (SSL_connect(stream.get()) == 1 &&
            SSL_write(stream.get(), request.data(), static_cast<int>(request.size())) > 0)
            for (int count; (count = SSL_read(stream.get(), bytes.data(), bytes.size())) > 0;)
                reply.append(bytes.data(), static_cast<std::size_t>(count));
        if (SSL_SESSION* newest = SSL_get1_session(stream.get()); newest && SSL_SESSION_is_resumable(newest))
            session.reset(newest);
        else
            SSL_SESSION_free(newest);
    } else if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        for (ssize_t count; (count = recv(socket, bytes.data(), bytes.size(), 0)) > 0;)
            reply.append(bytes.data(), static_cast<std::size_t>(count));
    }
    close(socket);
    return reply.starts_with("HTTP/1.1 200 ") ? reply.substr(reply.find("\r\n\r\n") + 4) : std::string();
}

/// Strangers from addresses of their own, each of whom comes back at once whenever the server cuts them.
class Mob {
public:
    Mob(const Crowd& crowd, std::uint16_t port, SSL_CTX* tls, std::string request, int first, int count)
        : m_Crowd(crowd), m_Port(port), m_Tls(tls), m_Request(std::move(request)), m_First(first),
          m_Strangers(static_cast<std::size_t>(count)), m_Events(epoll_create1(EPOLL_CLOEXEC)) {}
    Mob(const Mob&) = delete;
    ~Mob() {
        for (std::size_t i = 0; i < m_Strangers.size(); ++i)
            Close(i);
        close(m_Events);
    }

    void Run(const std::atomic<bool>& isOver) {
        for (std::size_t i = 0; i < m_Strangers.size() && !isOver; ++i)
            Open(i);
        std::array<epoll_event, 256> events{};
        while (!isOver) {
            const int count = epoll_wait(m_Events, events.data(), events.size(), 50);
            for (int i = 0; i < count; ++i)
                Step(events[static_cast<std::size_t>(i)].data.u32, events[static_cast<std::size_t>(i)].events);
        }
    }

    std::int64_t Cut() const { return m_Cut; }
    std::int64_t Answered() const { return m_Answered; }

private:
    enum class State { Connecting, Shaking, Writing, Reading, Holding };
    struct Stranger {
        int socket = -1;
        SSL* tls = nullptr;
        State state = State::Connecting;
        std::size_t sent = 0;
        std::string read;
    };

    void Open(std::size_t index) {
        const int stranger = (m_First + static_cast<int>(index)) / m_Crowd.each;
        const auto from = static_cast<std::uint32_t>(0x7f0a0001 + stranger / 250 * 256 + stranger % 250);
        Stranger& it = m_Strangers[index];
        it = {.socket = Connect(from, m_Port, false)};
        if (it.socket < 0)
            return;
        epoll_event event{.events = EPOLLOUT | EPOLLRDHUP, .data = {.u32 = static_cast<std::uint32_t>(index)}};
        epoll_ctl(m_Events, EPOLL_CTL_ADD, it.socket, &event);
    }

    void Close(std::size_t index) {
        Stranger& it = m_Strangers[index];
        SSL_free(std::exchange(it.tls, nullptr));
        if (it.socket >= 0)
            close(std::exchange(it.socket, -1));
    }

    void Reopen(std::size_t index) {
        ++m_Cut;
        Close(index);
        Open(index);
    }

    void Watch(std::size_t index, std::uint32_t events) {
        epoll_event event{.events = events | EPOLLRDHUP, .data = {.u32 = static_cast<std::uint32_t>(index)}};
        epoll_ctl(m_Events, EPOLL_CTL_MOD, m_Strangers[index].socket, &event);
    }

    /// Waits as TLS asks, or gives up on a connection that failed.
    void Await(std::size_t index, int outcome) {
        switch (SSL_get_error(m_Strangers[index].tls, outcome)) {
        case SSL_ERROR_WANT_READ: return Watch(index, EPOLLIN);
        case SSL_ERROR_WANT_WRITE: return Watch(index, EPOLLOUT);
        default: return Reopen(index);
        }
    }

    void Step(std::size_t index, std::uint32_t events) {
        Stranger& it = m_Strangers[index];
        if (it.socket < 0)
            return Open(index);
        const bool isHungUp = events & (EPOLLERR | EPOLLHUP | EPOLLRDHUP);
        if (isHungUp && it.state != State::Reading)
            return Reopen(index);
        switch (it.state) {
        case State::Connecting: {
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(it.socket, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0)
                return Reopen(index);
            if (m_Crowd.kind == Kind::RecordHeader) {
                send(it.socket, kRecordHeader.data(), kRecordHeader.size(), MSG_NOSIGNAL);
                it.state = State::Holding;
            } else if (m_Crowd.kind == Kind::Silent) {
                it.state = State::Holding;
            } else if (m_Crowd.isTls) {
                it.tls = SSL_new(m_Tls);
                SSL_set_fd(it.tls, it.socket);
                SSL_set_connect_state(it.tls);
                it.state = State::Shaking;
                return Step(index, 0);
            } else {
                it.state = State::Writing;
                return Step(index, 0);
            }
            // Only a hang-up wakes one that holds its connection.
            return Watch(index, 0);
        }
        case State::Shaking:
            if (const int outcome = SSL_do_handshake(it.tls); outcome != 1)
                return Await(index, outcome);
            if (m_Crowd.kind == Kind::Session) {
                it.state = State::Holding;
                return Watch(index, 0);
            }
            it.state = State::Writing;
            [[fallthrough]];
        case State::Writing:
            while (it.sent < m_Request.size()) {
                const std::string_view rest = std::string_view(m_Request).substr(it.sent);
                if (it.tls) {
                    std::size_t count = 0;
                    if (const int outcome = SSL_write_ex(it.tls, rest.data(), rest.size(), &count); outcome != 1)
                        return Await(index, outcome);
                    it.sent += count;
                } else if (const ssize_t count = send(it.socket, rest.data(), rest.size(), MSG_NOSIGNAL); count > 0) {
                    it.sent += static_cast<std::size_t>(count);
                } else {
                    return errno == EAGAIN ? Watch(index, EPOLLOUT) : Reopen(index);
                }
            }
            it.state = State::Reading;
            return Watch(index, EPOLLIN);
        case State::Reading:
            for (std::array<char, 4096> bytes{};;) {
                std::size_t count = 0;
                if (it.tls) {
                    if (const int outcome = SSL_read_ex(it.tls, bytes.data(), bytes.size(), &count); outcome != 1)
                        return Await(index, outcome);
                } else if (const ssize_t got = recv(it.socket, bytes.data(), bytes.size(), 0); got > 0) {
                    count = static_cast<std::size_t>(got);
                } else {
                    return got < 0 && errno == EAGAIN && !isHungUp ? Watch(index, EPOLLIN) : Reopen(index);
                }
                it.read.append(bytes.data(), count);
                if (const std::size_t whole = ReplyLength(it.read); whole > 0) {
                    ++m_Answered;
                    it.read.erase(0, whole);
                    it.sent = 0;
                    it.state = State::Writing;
                    return Step(index, 0);
                }
            }
        case State::Holding: return;
        }
    }

    const Crowd& m_Crowd;
    const std::uint16_t m_Port;
    SSL_CTX* m_Tls;
    const std::string m_Request;
    const int m_First;
    std::vector<Stranger> m_Strangers;
    const int m_Events;
    std::int64_t m_Cut = 0;
    std::int64_t m_Answered = 0;
};

std::int64_t StatusOf(pid_t process, std::string_view field) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoll(line.substr(field.size() + 1));
    return 0;
}

std::int64_t DescriptorsOf(pid_t process) {
    std::error_code error;
    return std::distance(std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process), error),
                         std::filesystem::directory_iterator());
}

/// A server that may open fewer descriptors than this process, so that a crowd can outnumber them.
class Server : public Harness::ChildProcess {
public:
    Server(const std::filesystem::path& database, const std::vector<std::string>& options)
        : ChildProcess(Command(database, options)) {
        const std::string greeting = ReadLine().value_or("");
        if (!greeting.starts_with("Listening on "))
            throw std::runtime_error("The server did not start: " + greeting);
        port = static_cast<std::uint16_t>(std::stoi(greeting.substr(greeting.rfind(':') + 1)));
    }

    std::uint16_t port = 0;

private:
    static std::vector<std::string> Command(const std::filesystem::path& database, std::vector<std::string> options) {
        options.insert(options.begin(), {"prlimit", fmt::format("--nofile={0}:{0}", kServerDescriptors),
                                         Harness::Program("dravik-server"), "--db", database.string()});
        return options;
    }
};

/// The picture that the honest player has, for the crowd to ask for.
Json PictureRequest(std::uint16_t port, SSL_CTX* tls, const std::string& token) {
    Session session(nullptr, SSL_SESSION_free);
    Call(port, tls, session, Post({{"request", "SocialLogin"}, {"name", "Ada"}}, token, false));
    const std::string me =
        Call(port, tls, session, Post({{"request", "SocialGraph"}, {"path", "/me?fields=id"}}, token, false));
    const std::string id = Json::parse(me, nullptr, false).value("id", "");
    return {{"request", "SocialGraph"}, {"path", fmt::format("/{}/picture?type=square&width=128&height=128", id)}};
}

Json MeasureCrowd(const Crowd& crowd, const std::filesystem::path& folder, std::vector<std::string> options,
                  seconds time) {
    std::filesystem::remove(folder / "crowd.db");
    const auto server = std::make_unique<Server>(folder / "crowd.db", options);
    const std::uint16_t port = server->port;
    const Tls tls = Client();
    SSL_CTX* const context = crowd.isTls ? tls.get() : nullptr;
    Session session(nullptr, SSL_SESSION_free);
    const std::string login =
        Call(port, context, session,
             Post({{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf("Ada")}}, "", false));
    const std::string token = Json::parse(login, nullptr, false).value("authToken", "");
    if (token.empty())
        throw std::runtime_error("The honest player cannot log in.");
    const std::string request =
        crowd.kind == Kind::Pictures ? Post(PictureRequest(port, context, token), token, true) : std::string();

    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    const int size = static_cast<int>(
        std::min<rlim_t>(static_cast<rlim_t>(crowd.addresses * crowd.each), own.rlim_cur - kOwnDescriptors));
    std::atomic<bool> isOver = false;
    std::vector<std::unique_ptr<Mob>> mobs;
    for (int i = 0; i < kCrowdThreads; ++i) {
        const int first = size * i / kCrowdThreads;
        mobs.push_back(
            std::make_unique<Mob>(crowd, port, tls.get(), request, first, size * (i + 1) / kCrowdThreads - first));
    }
    std::vector<std::jthread> threads;
    for (const auto& mob : mobs)
        threads.emplace_back([&mob, &isOver] { mob->Run(isOver); });

    std::int64_t descriptors = 0, resident = 0;
    std::vector<double> times;
    int failed = 0;
    const std::string ask = Post({{"request", "AccountDetails"}}, token, false);
    const auto end = steady_clock::now() + time;
    for (auto next = steady_clock::now(); steady_clock::now() < end;
         next = std::max(next + kHonestPeriod, steady_clock::now())) {
        bool isAnswered = false;
        times.push_back(
            Milliseconds([&] { isAnswered = Call(port, context, session, ask).find("userId") != std::string::npos; }));
        failed += isAnswered ? 0 : 1;
        for (auto sample = steady_clock::now(); sample < next + kHonestPeriod; sample += kSamplePeriod) {
            descriptors = std::max(descriptors, DescriptorsOf(server->Id()));
            resident = std::max(resident, StatusOf(server->Id(), "VmRSS:"));
            std::this_thread::sleep_until(std::min(sample + kSamplePeriod, next + kHonestPeriod));
        }
    }
    const std::int64_t peak = StatusOf(server->Id(), "VmHWM:");
    isOver = true;
    threads.clear();
    std::int64_t cut = 0, answered = 0;
    for (const auto& mob : mobs) {
        cut += mob->Cut();
        answered += mob->Answered();
    }
    Json report{{"strangers", size},
                {"mb_peak", Rounded(static_cast<double>(std::max(peak, resident)) / 1024)},
                {"descriptors_peak", descriptors},
                {"strangers_cut", cut},
                {"honest_calls", times.size()},
                {"honest_failed", failed},
                {"honest_ms_p50", Percentile(times, 50)},
                {"honest_ms_p99", Percentile(times, 99)},
                {"honest_ms_slowest", Percentile(times, 100)}};
    if (crowd.kind == Kind::Pictures)
        report["pictures_answered"] = answered;
    return report;
}

/// What the server's processor spends on each of many connections that each ask once, from a new full handshake
/// each time or resuming the session of the last.
Json HandshakeCosts(const std::filesystem::path& folder, const std::vector<std::string>& options, const char* groups) {
    std::filesystem::remove(folder / "crowd.db");
    const auto server = std::make_unique<Server>(folder / "crowd.db", options);
    const std::uint16_t port = server->port;
    const Tls tls = Client(groups);
    const std::string ask = Post({{"request", "AccountDetails"}}, "", false);
    const auto cost = [&](bool isResumed) {
        Session session(nullptr, SSL_SESSION_free);
        Call(port, tls.get(), session, ask);
        const nanoseconds start = server->ProcessorTime();
        for (int i = 0; i < kHandshakes; ++i) {
            if (!isResumed)
                session.reset();
            Call(port, tls.get(), session, ask);
        }
        return Rounded(duration<double, std::milli>(server->ProcessorTime() - start).count() / kHandshakes);
    };
    return {{"server_ms_full", cost(false)}, {"server_ms_resumed", cost(true)}};
}

} // namespace

nlohmann::ordered_json MeasureCrowds(const std::filesystem::path& folder, seconds time) {
    const std::string certificate = folder / "cert.pem", key = folder / "key.pem";
    Harness::ChildProcess maker({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                 "-nodes", "-subj", "/CN=127.0.0.1", "-out", certificate, "-keyout", key});
    if (maker.Wait().exitCode != 0)
        throw std::runtime_error("No certificate could be made.");
    const std::vector<std::string> plain{"--listen", "127.0.0.1:0"};
    std::vector<std::string> secure = plain;
    secure.insert(secure.end(), {"--cert", certificate, "--key", key});

    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    const rlimit more{.rlim_cur = std::max<rlim_t>(own.rlim_max, 1 << 16),
                      .rlim_max = std::max<rlim_t>(own.rlim_max, 1 << 16)};
    if (setrlimit(RLIMIT_NOFILE, &more) != 0) {
        own.rlim_cur = own.rlim_max;
        setrlimit(RLIMIT_NOFILE, &own);
    }
    nlohmann::ordered_json report;
    for (const Crowd& crowd : kCrowds)
        report[std::string(crowd.name)] = MeasureCrowd(crowd, folder, crowd.isTls ? secure : plain, time);
    // This host's defaults may put first a key exchange that costs many times what the commonest one does.
    report["tls_handshake"] = HandshakeCosts(folder, secure, nullptr);
    report["tls_handshake_x25519"] = HandshakeCosts(folder, secure, "X25519");
    return report;
}

} // namespace KVB::Dravik::Bench
