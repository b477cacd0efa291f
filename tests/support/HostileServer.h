#pragma once

#include "engine/platform/Files.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Stage {

/// A web server on loopback that reads each request and then answers it as told, honestly or not. Each connection
/// gets the next answer of the list, and the last one once the list is used up. Whatever it sends without end stops
/// once the client lets go, the server is destroyed, or a minute has passed.
class HostileServer {
public:
    enum class Answer {
        /// Header lines, one after another.
        EndlessHeaders,
        /// One header line that never ends.
        EndlessHeaderLine,
        /// A body of a terabyte, as its length says.
        EndlessBody,
        /// Chunks of a kilobyte each.
        EndlessChunks,
        /// A few header lines, then one byte of a short body every half second.
        TrickledBody,
        /// Nothing at all; for TLS, not even the handshake.
        Silence,
        /// A redirect to itself.
        RedirectLoop,
        /// A redirect to itself in 13 header lines of 206 bytes: few for one reply, many for a few.
        PaddedRedirectLoop,
        /// A 200 with `honestBody`.
        Honest,
    };

    explicit HostileServer(std::vector<Answer> answers, std::string honestBody = "{}");
    HostileServer(const HostileServer&) = delete;
    ~HostileServer();

    std::string Url(std::string_view scheme = "http") const;
    /// The bytes that each connection has taken so far, in the order in which they came.
    std::vector<std::size_t> Sent() const;

private:
    void Accept(std::stop_token stop);
    void Serve(std::stop_token stop, Engine::Descriptor client, Answer answer, std::size_t index);

    std::vector<Answer> m_Answers;
    std::string m_HonestBody;
    Engine::Descriptor m_Socket;
    int m_Port = 0;
    std::size_t m_Connections = 0;
    mutable std::mutex m_Mutex;
    std::vector<std::size_t> m_Sent;
    std::vector<std::jthread> m_Handlers;
    std::jthread m_Acceptor;
};

} // namespace Stage
