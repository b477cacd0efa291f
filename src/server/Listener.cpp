#include "server/Listener.h"

#include "backend/Addresses.h"
#include "server/Log.h"

#include <CLI/CLI.hpp>
#include <boost/asio/strand.hpp>
#include <fmt/format.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Server {

using namespace std::chrono;
using error_code = boost::system::error_code;

namespace {

/// The backend's requests wait mostly for the database, or draw a picture; a few dozen at once keep every core busy.
constexpr std::size_t kWorkers = 64;
constexpr milliseconds kPause{100};
constexpr int kTakenAtOnce = 64;
/// Long enough for a connection that was cut to give its descriptor back.
constexpr milliseconds kShedPause{5};
/// What a connection costs at most while it waits, besides what the kernel holds for its socket: a plain one its
/// state and timer, one in TLS the session's state as well; and a handshake under way, with its buffers.
constexpr std::int64_t kPlainConnectionCost = 8 << 10;
constexpr std::int64_t kTlsConnectionCost = 16 << 10;
constexpr std::int64_t kHandshakeCost = 64 << 10;
/// Descriptors kept for the database, the event loop and the rest, besides those open when the server starts.
constexpr int kReservedDescriptors = 64;
/// Connections in TLS take tens of kilobytes each, in pieces that the allocator keeps once they are free: a flood of
/// them would leave the server as large as at its peak.
constexpr seconds kTrimPeriod{5};

bool IsLoopback(const std::string& host) {
    error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    return error ? host == "localhost" : address.is_loopback();
}

/// Throws, naming the file and the reason, where a file cannot be read.
void Read(const std::string& what, const std::string& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error(fmt::format("Cannot read the {} {}: {}.", what, file, std::strerror(errno)));
    close(descriptor);
}

asio::ssl::context TlsOf(const Settings& settings) {
    Read("certificate", settings.certificate);
    Read("key", settings.key);
    asio::ssl::context tls(asio::ssl::context::tls_server);
    if (!SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION))
        throw std::runtime_error("TLS 1.2 cannot be set up.");
    error_code error;
    if (tls.use_certificate_chain_file(settings.certificate, error); error)
        throw std::runtime_error(
            fmt::format("The certificate {} cannot be used: {}.", settings.certificate, error.message()));
    if (tls.use_private_key_file(settings.key, asio::ssl::context::pem, error); error)
        throw std::runtime_error(fmt::format("The key {} cannot be used: {}.", settings.key, error.message()));
    if (SSL_CTX_check_private_key(tls.native_handle()) != 1)
        throw std::runtime_error(
            fmt::format("The key {} is not the one of the certificate {}.", settings.key, settings.certificate));
    // An idle connection then gives its buffers back.
    SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    // A client resumes with the ticket that it keeps, which the server need not remember: one is enough, and the
    // server keeps no cache of sessions that a crowd could fill.
    SSL_CTX_set_num_tickets(tls.native_handle(), 1);
    SSL_CTX_set_session_cache_mode(tls.native_handle(), SSL_SESS_CACHE_OFF);
    return tls;
}

} // namespace

std::pair<std::string, std::uint16_t> AddressOf(const Settings& settings) {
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
    return {host, static_cast<std::uint16_t>(port)};
}

Budget::Bounds BoundsOf(const Settings& settings, int descriptors) {
    const std::int64_t memory = std::int64_t{settings.memory} << 20;
    const std::int64_t connectionCost = settings.certificate.empty() ? kPlainConnectionCost : kTlsConnectionCost;
    const auto connections =
        static_cast<int>(std::clamp<std::int64_t>(memory * 3 / 4 / connectionCost, 1, std::max(descriptors, 1)));
    return {.connections = connections,
            .handshakes = static_cast<int>(std::clamp<std::int64_t>(memory / 4 / kHandshakeCost, 1, connections))};
}

namespace {

/// The descriptors left for connections once the server has opened what it needs.
int FreeDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    std::error_code error;
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd", error),
                                    std::filesystem::directory_iterator());
    const rlim_t most = std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max());
    return static_cast<int>(most) - static_cast<int>(open) - kReservedDescriptors;
}

} // namespace

Listener::Listener(asio::io_context& events, const Settings& settings, Backend::Service& service)
    : m_Acceptor(events), m_Pause(events), m_Trim(events), m_Workers(kWorkers), m_Turns(m_Workers),
      m_Admissions(settings.connectionsPerAddress), m_Bounds(BoundsOf(settings, FreeDescriptors())),
      m_Budget(m_Bounds), m_Context{.service = service,
                                    .workers = m_Turns,
                                    .tls = nullptr,
                                    .requestTime = settings.requestTime,
                                    .admissions = m_Admissions,
                                    .budget = m_Budget} {
    const auto [host, port] = AddressOf(settings);
    if (!settings.certificate.empty())
        m_Context.tls = &m_Tls.emplace(TlsOf(settings));

    error_code error;
    const auto addresses = tcp::resolver(events).resolve(host, std::to_string(port), tcp::resolver::passive, error);
    if (!error && !addresses.empty()) {
        const tcp::endpoint where = *addresses.begin();
        m_Acceptor.open(where.protocol(), error);
        // Without it a restart would wait for the last connections to time out; another server on the port still fails.
        m_Acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error)
            m_Acceptor.bind(where, error);
        if (!error)
            m_Acceptor.listen(tcp::acceptor::max_listen_connections, error);
        if (!error)
            m_Acceptor.non_blocking(true, error);
    }
    if (error || !m_Acceptor.is_open())
        throw std::runtime_error(
            fmt::format("Cannot listen on {}: {}.", settings.listen, error ? error.message() : "it names no address"));

    m_Spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Accept();
    Trim();
}

Listener::~Listener() {
    if (m_Spare >= 0)
        close(m_Spare);
    m_Workers.join();
}

void Listener::Accept() {
    // Each connection's steps run one after another, on whichever thread is free.
    m_Acceptor.async_accept(asio::make_strand(m_Acceptor.get_executor()), [this](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        // Those that wait besides are taken at once, up to a few, and each is set up on its own steps, on whichever
        // thread is free: a crowd that comes back as fast as it is cut then leaves a newcomer less long in the queue.
        for (int taken = 1; !error; ++taken) {
            Admit(std::move(socket));
            if (taken == kTakenAtOnce)
                break;
            socket = m_Acceptor.accept(asio::make_strand(m_Acceptor.get_executor()), error);
        }
        if (error == asio::error::would_block)
            error = {};
        if (error == asio::error::no_descriptors || error.value() == ENFILE)
            return Shed();
        // A connection given up before it was taken is no fault of the server's; anything else may last a while.
        if (error && error != asio::error::connection_aborted)
            return Pause(kPause);
        Accept();
    });
}

void Listener::Admit(tcp::socket socket) {
    error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error)
        return;
    // Counted here, in the order the connections came, so that an address's first few are the ones it keeps.
    std::string client = Backend::ClientOf(peer.address().to_string());
    if (!m_Admissions.Admit(client))
        return Note(fmt::format("{}: turned a connection away, as its address holds as many as it may",
                                peer.address().to_string()));
    const auto steps = socket.get_executor();
    asio::post(steps,
               [this, socket = std::move(socket), client = std::move(client), since = steady_clock::now()]() mutable {
                   std::make_shared<Connection>(std::move(socket), std::move(client), m_Context)->Start(since);
               });
}

void Listener::Shed() {
    if (m_Budget.ShedOne())
        return Pause(kShedPause);
    bool isShed = false;
    if (m_Spare >= 0) {
        close(m_Spare);
        const int socket = accept4(m_Acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0)
            close(socket);
        m_Spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
        isShed = socket >= 0 && m_Spare >= 0;
    }
    if (isShed)
        Accept();
    else
        Pause(kPause);
}

void Listener::Pause(milliseconds time) {
    m_Pause.expires_after(time);
    m_Pause.async_wait([this](error_code error) {
        if (!error)
            Accept();
    });
}

void Listener::Trim() {
    m_Trim.expires_after(kTrimPeriod);
    m_Trim.async_wait([this](error_code error) {
        if (error)
            return;
        malloc_trim(0);
        Trim();
    });
}

} // namespace Server
