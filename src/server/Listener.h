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
    /// What the pictures that have been drawn may keep of memory, in bytes, to be given again without being drawn.
    std::size_t pictureMemory = Backend::kPictureMemory;
    /// The game waits as long for a whole answer, so a request that takes longer to arrive is nobody's.
    std::chrono::seconds requestTime{6};
    /// A client that asks from several threads opens several; a few such clients on one address share these.
    int connectionsPerAddress = 8;
    /// What the connections of the whole server may take, in megabytes: a small host's share.
    int memory = 256;
};

/// The bounds of the whole server: as many connections as its descriptors and memory allow, and as many handshakes as
/// a quarter of the memory holds, since each takes many times what an idle connection does.
Budget::Bounds BoundsOf(const Settings& settings, int descriptors);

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
    Budget::Bounds Bounds() const { return m_Bounds; }
    /// Once the event loops have stopped: waits for the requests that the workers hold.
    void Finish() { m_Workers.join(); }

private:
    void Accept();
    /// Counts a connection just taken against its address, in the order they come, and sets it up on its own steps.
    void Admit(tcp::socket socket);
    /// With no descriptor left, cuts the connection that has waited longest to make room for the newcomer; failing
    /// that, turns the newcomer away, or waits a moment, rather than try again at once and forever.
    void Shed();
    /// Takes the next connection a moment from now.
    void Pause(std::chrono::milliseconds time);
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
    Budget::Bounds m_Bounds;
    Budget m_Budget;
    Context m_Context;
};

} // namespace Server
