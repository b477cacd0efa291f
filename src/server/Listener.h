#pragma once

#include "server/Connection.h"

#include <boost/asio/io_context.hpp>

namespace Server {

struct Settings {
    std::string database = "backend.db";
    std::string listen = "127.0.0.1:8470";
    std::string certificate;
    std::string key;
    bool isPlainAllowed = false;
    std::int64_t clockOffset = 0;
    Backend::Limits limits;
    /// The game waits as long for a whole answer, so a request that takes longer to arrive is nobody's.
    std::chrono::seconds requestTime{6};
    /// A client that asks from several threads opens several; a few such clients on one address share these.
    int connectionsPerAddress = 8;
};

/// The host and port that `--listen` names. Throws where they are malformed, or where plain HTTP would carry device
/// secrets beyond this machine without being told to.
std::pair<std::string, std::uint16_t> AddressOf(const Settings& settings);

/// Takes connections on one address and serves them on the threads that run `events`, each connection on one at a time.
class Listener {
public:
    /// Throws where the address cannot be listened on, or the certificate cannot be used.
    Listener(asio::io_context& events, const Settings& settings, Backend::Service& service);
    Listener(const Listener&) = delete;
    ~Listener();

    std::uint16_t Port() const { return m_Acceptor.local_endpoint().port(); }
    /// Once the event loops have stopped: waits for the requests that the workers hold.
    void Finish() { m_Workers.join(); }

private:
    void Accept();
    /// With no descriptor left, turns away the oldest waiting connection, or waits a moment, rather than try again
    /// at once and forever.
    void Shed();
    /// Takes the next connection a moment from now.
    void Pause();
    /// Gives the system back, from time to time, the memory that ended connections left free.
    void Trim();

    tcp::acceptor m_Acceptor;
    asio::steady_timer m_Pause;
    asio::steady_timer m_Trim;
    /// A descriptor kept open to be given up when there are no others, so that a waiting connection can be refused.
    int m_Spare = -1;
    asio::thread_pool m_Workers;
    Turns m_Turns;
    std::optional<asio::ssl::context> m_Tls;
    Admissions m_Admissions;
    Context m_Context;
};

} // namespace Server
