#include "backend/Service.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>

namespace {

using namespace std::chrono;

/// Each open connection occupies a worker, however idle it is, so no connection is kept for long.
constexpr std::size_t kWorkers = 64;
constexpr std::size_t kRequestsPerConnection = 1000;

struct Settings {
    std::string database = "backend.db";
    std::string listen = "127.0.0.1:8470";
    std::string certificate;
    std::string key;
    bool isPlainAllowed = false;
    std::int64_t clockOffset = 0;
    Backend::Limits limits;
    /// The game waits as long for a whole answer, so a request that takes longer to arrive is nobody's.
    seconds requestTime{6};
    /// A client that asks from several threads opens several; a few such clients on one address share these.
    int connectionsPerAddress = 8;
};

std::pair<std::string, int> AddressOf(int socket, decltype(getpeername) which) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (which(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    if (address.ss_family == AF_INET) {
        const auto& ip = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &ip.sin_addr, text.data(), text.size());
        return {text.data(), ntohs(ip.sin_port)};
    }
    const auto& ip = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &ip.sin6_addr, text.data(), text.size());
    return {text.data(), ntohs(ip.sin6_port)};
}

/// Whom an address stands for: a machine, or for IPv6 the /64 network that one subscriber is commonly given.
std::string ClientOf(const std::string& address) {
    in6_addr ip{};
    if (inet_pton(AF_INET6, address.c_str(), &ip) != 1 || IN6_IS_ADDR_V4MAPPED(&ip))
        return address;
    std::fill(std::begin(ip.s6_addr) + 8, std::end(ip.s6_addr), 0);
    std::array<char, INET6_ADDRSTRLEN> text{};
    inet_ntop(AF_INET6, &ip, text.data(), text.size());
    return std::string(text.data()) + "/64";
}

/// One client's connection, plain or in TLS. Each request must arrive whole within the time it is allowed, however
/// slowly its bytes trickle in, and each write must be taken within that time too.
class Connection final : public httplib::Stream {
public:
    Connection(int socket, SSL_CTX* tls, steady_clock::duration time)
        : m_Socket(socket), m_Tls(tls ? SSL_new(tls) : nullptr), m_Time(time) {}
    Connection(const Connection&) = delete;
    ~Connection() override {
        if (m_IsOpen && m_Tls)
            SSL_shutdown(m_Tls);
        SSL_free(m_Tls);
    }

    /// Shakes hands within the time of a request.
    bool Open() {
        const int on = 1;
        setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        fcntl(m_Socket, F_SETFL, fcntl(m_Socket, F_GETFL) | O_NONBLOCK);
        AwaitRequest();
        m_IsOpen = !m_Tls || (SSL_set_fd(m_Tls, m_Socket) == 1 &&
                              Until(m_Deadline, POLLIN, [this] { return SSL_accept(m_Tls); }) > 0);
        return m_IsOpen;
    }

    /// Starts the time of the next request.
    void AwaitRequest() { m_Deadline = steady_clock::now() + m_Time; }

    /// Whether another request begins within the time of one.
    bool AwaitNext() {
        return m_Next < m_End || (m_Tls && SSL_pending(m_Tls) > 0) || Await(POLLIN, steady_clock::now() + m_Time);
    }

    bool is_readable() const override { return m_Next < m_End || steady_clock::now() < m_Deadline; }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, std::size_t count) override {
        if (m_Next == m_End && !Fill())
            return -1;
        count = std::min(count, static_cast<std::size_t>(m_End - m_Next));
        std::copy_n(m_Next, count, bytes);
        m_Next += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t count) override {
        const int most = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
        return Until(steady_clock::now() + m_Time, POLLOUT, [&] {
            return m_Tls ? SSL_write(m_Tls, bytes, most)
                         : static_cast<int>(send(m_Socket, bytes, static_cast<std::size_t>(most), MSG_NOSIGNAL));
        });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        std::tie(ip, port) = AddressOf(m_Socket, getpeername);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        std::tie(ip, port) = AddressOf(m_Socket, getsockname);
    }
    socket_t socket() const override { return m_Socket; }

private:
    bool Fill() {
        const int count = Until(m_Deadline, POLLIN, [this] {
            return m_Tls ? SSL_read(m_Tls, m_Buffer.data(), static_cast<int>(m_Buffer.size()))
                         : static_cast<int>(recv(m_Socket, m_Buffer.data(), m_Buffer.size(), 0));
        });
        if (count <= 0)
            return false;
        m_Next = m_Buffer.data();
        m_End = m_Next + count;
        return true;
    }

    /// Repeats a step of the socket, or of TLS over it, until it moves some bytes; -1 when it fails or time runs out.
    int Until(steady_clock::time_point deadline, short plainWait, const std::function<int()>& step) const {
        for (;;) {
            const int result = step();
            if (result > 0)
                return result;
            short wait = 0;
            if (m_Tls) {
                const int error = SSL_get_error(m_Tls, result);
                wait = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
            } else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                wait = plainWait;
            }
            if (wait == 0 || !Await(wait, deadline))
                return -1;
        }
    }

    bool Await(short events, steady_clock::time_point deadline) const {
        const milliseconds left = ceil<milliseconds>(deadline - steady_clock::now());
        pollfd socket{.fd = m_Socket, .events = events, .revents = 0};
        return left > milliseconds::zero() && poll(&socket, 1, static_cast<int>(left.count())) > 0;
    }

    int m_Socket;
    SSL* m_Tls;
    const steady_clock::duration m_Time;
    bool m_IsOpen = false;
    steady_clock::time_point m_Deadline;
    std::array<char, 4096> m_Buffer{};
    const char* m_Next = nullptr;
    const char* m_End = nullptr;
};

/// Serves each connection within bounds of time and of number, so that a few clients cannot hold every worker.
class Server final : public httplib::Server {
public:
    explicit Server(const Settings& settings) : m_Settings(settings) {
        if (settings.certificate.empty())
            return;
        m_Tls.reset(SSL_CTX_new(TLS_server_method()));
        if (!m_Tls || !SSL_CTX_set_min_proto_version(m_Tls.get(), TLS1_2_VERSION) ||
            SSL_CTX_use_certificate_chain_file(m_Tls.get(), settings.certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_Tls.get(), settings.key.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(m_Tls.get()) != 1)
            throw std::runtime_error("The certificate or its key cannot be used.");
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        const std::string address = ClientOf(AddressOf(socket, getpeername).first);
        bool isServed = false;
        if (Admit(address)) {
            Connection connection(socket, m_Tls.get(), m_Settings.requestTime);
            isServed = connection.Open() && Serve(connection);
            Release(address);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return isServed;
    }

    bool Serve(Connection& connection) {
        for (std::size_t left = kRequestsPerConnection; left > 0; --left) {
            if (left < kRequestsPerConnection) {
                if (!connection.AwaitNext())
                    return true;
                connection.AwaitRequest();
            }
            bool isClosed = false;
            if (!process_request(connection, left == 1, isClosed, nullptr))
                return false;
            if (isClosed)
                return true;
        }
        return true;
    }

    bool Admit(const std::string& address) {
        const std::scoped_lock lock(m_Mutex);
        int& count = m_Connections[address];
        if (count == m_Settings.connectionsPerAddress)
            return false;
        ++count;
        return true;
    }

    void Release(const std::string& address) {
        const std::scoped_lock lock(m_Mutex);
        if (--m_Connections[address] == 0)
            m_Connections.erase(address);
    }

    const Settings& m_Settings;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_Tls{nullptr, SSL_CTX_free};
    std::mutex m_Mutex;
    std::map<std::string, int> m_Connections;
};

bool IsLoopback(const std::string& host) {
    in_addr ip4{};
    in6_addr ip6{};
    if (inet_pton(AF_INET, host.c_str(), &ip4) == 1)
        return (ntohl(ip4.s_addr) >> 24) == 127;
    return host == "localhost" || (inet_pton(AF_INET6, host.c_str(), &ip6) == 1 && IN6_IS_ADDR_LOOPBACK(&ip6));
}

void Configure(Server& server) {
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_payload_max_length(Backend::kLongestRequest);
    // The library's default would let a second server share the port unnoticed.
    server.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Anything else is turned away before its body is read.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST" && request.path == Backend::kRequestPath && !request.is_multipart_form_data())
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 404;
        return httplib::Server::HandlerResponse::Handled;
    });
}

void Answer(Backend::Service& service, const httplib::Request& request, httplib::Response& response,
            const httplib::ContentReader& read) {
    // A chunked or compressed body is not held to the limit by its declared length.
    std::string body;
    if (!read([&](const char* bytes, std::size_t count) {
            return body.append(bytes, count).size() <= Backend::kLongestRequest;
        }))
        body.clear();
    const std::string authorisation = request.get_header_value("Authorization");
    response.set_content(
        service.Handle(authorisation.substr(authorisation.find(' ') + 1), body, ClientOf(request.remote_addr)),
        "application/json");
}

void Serve(const Settings& settings) {
    const std::size_t colon = settings.listen.rfind(':');
    const std::string host = settings.listen.substr(0, colon);
    int port = -1;
    if (colon == std::string::npos || !CLI::detail::lexical_cast(settings.listen.substr(colon + 1), port) || port < 0 ||
        port > 65535)
        throw std::runtime_error("--listen takes HOST:PORT.");
    // Device secrets would cross the network in clear.
    if (settings.certificate.empty() && !settings.isPlainAllowed && !IsLoopback(host))
        throw std::runtime_error(
            fmt::format("{} is not a loopback address, so it takes --cert and --key, or --plain-http.", host));

    Backend::Service service(
        settings.database,
        [offset = seconds(settings.clockOffset)] { return floor<seconds>(system_clock::now()) + offset; },
        settings.limits);
    Server server(settings);
    Configure(server);
    server.Post(std::string(Backend::kRequestPath),
                [&](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
                    Answer(service, request, response, read);
                });

    port = port == 0 ? server.bind_to_any_port(host) : server.bind_to_port(host, port) ? port : -1;
    if (port < 0)
        throw std::runtime_error(fmt::format("Cannot listen on {}.", settings.listen));
    fmt::print("Listening on {}://{}:{}\n", settings.certificate.empty() ? "http" : "https", host, port);
    std::fflush(stdout);
    server.listen_after_bind();
}

/// An option of whole seconds, whose default is shown in its description.
CLI::Option* AddSeconds(CLI::App& parser, const std::string& name, seconds& time, const std::string& description) {
    return parser
        .add_option_function<int>(
            name, [&time](int count) { time = seconds(count); }, fmt::format("{} [{}]", description, time.count()))
        ->type_name("SECONDS");
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Settings settings;
    CLI::App parser("Dravik's backend, for players who want to share their leaderboards.");
    parser.failure_message(CLI::FailureMessage::help);
    parser.add_option("--db", settings.database, "The database, which is created if need be")
        ->type_name("FILE")
        ->capture_default_str();
    parser.add_option("--listen", settings.listen, "Port 0 takes any free one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    CLI::Option* certificate =
        parser.add_option("--cert", settings.certificate, "A PEM certificate, for HTTPS")->type_name("FILE");
    CLI::Option* key =
        parser.add_option("--key", settings.key, "Its private key")->type_name("FILE")->needs(certificate);
    certificate->needs(key);
    parser.add_flag("--plain-http", settings.isPlainAllowed, "Serves HTTP on an address other than loopback, in clear")
        ->excludes(certificate);
    parser.add_option("--clock-offset", settings.clockOffset, "Shifts the calendar, for tests")->type_name("SECONDS");

    Backend::Limits& limits = settings.limits;
    parser.add_option("--highest-score", limits.highestScore, "The best that a match can score")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    AddSeconds(parser, "--shortest-match", limits.shortestMatch,
               "The least time, on average, between two wins of one account; 0 for none")
        ->check(CLI::NonNegativeNumber);
    parser
        .add_option("--new-accounts-per-address", limits.newAccountsPerAddress,
                    "Accounts that one address may make in a day; 0 for no bound")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    AddSeconds(parser, "--request-time", settings.requestTime,
               "How long a request may take to arrive, and a connection may idle")
        ->check(CLI::PositiveNumber);
    parser
        .add_option("--connections-per-address", settings.connectionsPerAddress,
                    "Connections that one address may hold open")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    CLI11_PARSE(parser, argc, argv);

    try {
        Serve(settings);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "dravik-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
