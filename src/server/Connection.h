#pragma once

#include "server/Request.h"
#include "server/TlsStream.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace Server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

/// Counts the connections that each client holds, so that one client cannot take them all.
class Admissions {
public:
    explicit Admissions(int most) : m_Most(most) {}
    bool Admit(const std::string& client);
    void Release(const std::string& client);

private:
    const int m_Most;
    std::mutex m_Mutex;
    std::map<std::string, int> m_Counts;
};

class Connection;

/// Bounds the connections of the whole server, and those of them in a TLS handshake, however many addresses they
/// come from. At a bound the one that has waited longest without a request goes, and for a handshake the oldest, so
/// that strangers who hold connections open never keep a newcomer out. A connection whose request the backend has is
/// not cut, as its worker is under way.
class Budget {
public:
    struct Bounds {
        int connections;
        int handshakes;
    };
    explicit Budget(Bounds bounds) : m_Bounds(bounds) {}

    /// Makes room for a connection taken at `since`, which from then on waits for a request.
    void Enter(Connection& connection, std::chrono::steady_clock::time_point since);
    /// Makes room for a handshake that is about to begin, and counts it until it is `Shaken`; false where it is itself
    /// the oldest, and has been cut.
    bool Shake(Connection& connection);
    void Shaken(Connection& connection);
    /// The backend has the connection's request; once replied to, the connection `Waits` for the next.
    void Work(Connection& connection);
    void Wait(Connection& connection);
    void Leave(Connection& connection);
    /// Cuts the connection that has waited longest, if any may be cut, to give its descriptor to a newcomer.
    bool ShedOne();

private:
    struct BySince {
        bool operator()(const Connection* one, const Connection* other) const;
    };
    using Queue = std::set<Connection*, BySince>;

    /// Takes a connection out of every queue and has it cut on its own steps.
    std::shared_ptr<Connection> Shed(Connection& connection);

    const Bounds m_Bounds;
    std::mutex m_Mutex;
    std::uint64_t m_Serial = 0;
    int m_Count = 0;
    /// Those shed that have not ended yet.
    int m_Shed = 0;
    /// The connections that may be cut, and those in a handshake, the longest waiting first.
    Queue m_Waiting;
    Queue m_Shaking;
};

/// Hands the backend's requests to the workers one client after another, so that a client with many requests waiting
/// delays another by one of them, not all.
class Turns {
public:
    explicit Turns(asio::thread_pool& workers) : m_Workers(workers) {}
    void Post(const std::string& client, std::function<void()> work);

private:
    void RunNext();

    asio::thread_pool& m_Workers;
    std::mutex m_Mutex;
    std::map<std::string, std::deque<std::function<void()>>> m_Waiting;
    /// The clients with work waiting, in the order of their turns.
    std::deque<std::string> m_Order;
};

/// What every connection of one server shares.
struct Context {
    Backend::Service& service;
    /// Runs the backend's requests, which may wait for the database, away from the thread that reads and writes.
    Turns& workers;
    /// None for plain HTTP.
    asio::ssl::context* tls;
    /// How long a request may take from its first byte to its last, a reply to be taken, or a connection to idle.
    std::chrono::steady_clock::duration requestTime;
    Admissions& admissions;
    Budget& budget;
};

/// One client's connection, whose steps run one at a time on the event loop. Between requests it holds no buffer and no
/// worker, and each step, however its bytes trickle, ends within the time of a request.
class Connection final : public std::enable_shared_from_this<Connection> {
public:
    /// `client` has been admitted, and is released when the connection ends.
    Connection(tcp::socket socket, std::string client, const Context& context);
    Connection(const Connection&) = delete;
    ~Connection();

    void Start(std::chrono::steady_clock::time_point since);

private:
    friend class Budget;

    using error_code = boost::system::error_code;

    void Shake();
    /// Takes the record that opens a handshake off the socket as it comes, and begins the handshake once it is whole.
    void AwaitFirstFlight();
    void AwaitRequest();
    void ReadHeader();
    /// Parses what has come, and reads on, once the header has taken `used` bytes.
    void ReadHeader(std::size_t used);
    void ReadBody();
    void Handle();
    void Refuse(error_code error);
    void Reply(http::status status, std::string body, bool isKeptAlive);
    void Compose(http::status status, std::string body, bool isKeptAlive);
    void Send();
    void Close();
    void Drain(std::size_t left);

    /// Waits for the first byte of the next request, taking none of it away.
    void AwaitBytes(std::function<void()> then);
    /// Hangs up once the time given is over, whatever step is under way.
    void Expire(std::chrono::steady_clock::duration time);
    void Pause();
    /// Hangs up at once, unless the backend has the request, whose worker then replies.
    void Cut();

    /// Runs an operation on the stream that carries HTTP: TLS, or the socket itself.
    void OnStream(const auto& operation) {
        if (m_Tls)
            operation(*m_Tls);
        else
            operation(m_Socket);
    }

    tcp::socket m_Socket;
    const std::string m_Client;
    const Context& m_Context;
    asio::steady_timer m_Deadline;
    std::string m_FirstFlight;
    std::optional<TlsStream> m_Tls;
    boost::beast::flat_buffer m_Buffer;
    std::optional<Request> m_Request;
    http::response<http::string_body> m_Reply;

    /// Where it stands in the budget, which guards these.
    struct {
        std::chrono::steady_clock::time_point since;
        std::uint64_t serial = 0;
        bool isShed = false;
    } m_Seat;
    /// Set on the connection's own steps: whether a worker has its request.
    bool m_IsWorking = false;
};

} // namespace Server
