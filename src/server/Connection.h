#pragma once

#include "server/Request.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <deque>
#include <map>
#include <mutex>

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
};

/// One client's connection, whose steps run one at a time on the event loop. Between requests it holds no buffer and no
/// worker, and each step, however its bytes trickle, ends within the time of a request.
class Connection final : public std::enable_shared_from_this<Connection> {
public:
    /// `client` has been admitted, and is released when the connection ends.
    Connection(tcp::socket socket, std::string client, const Context& context);
    Connection(const Connection&) = delete;
    ~Connection();

    void Start();

private:
    using error_code = boost::system::error_code;

    void Shake();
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
    std::optional<asio::ssl::stream<tcp::socket&>> m_Tls;
    boost::beast::flat_buffer m_Buffer;
    std::optional<Request> m_Request;
    http::response<http::string_body> m_Reply;
};

} // namespace Server
