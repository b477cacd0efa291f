/*
 * Plays a web server that misbehaves in a chosen way, to try a client's limits on size, time and
 * redirects. One thread accepts connections and gives each its own handler, which reads a request
 * and then sends the answer picked by the connection's index. The handlers add up what they sent
 * in m_Sent, which m_Mutex guards. Their waits are short, so that they soon see a stop request or
 * the end of their time.
 */
#include "support/HostileServer.h"

#include <fmt/format.h>

#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace Stage {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kLongestAnswer = 60s;

/// Waits a little for the client to send something or to go; false once it has gone.
bool IsStillThere(int socket, std::string* into) {
    pollfd watched{socket, POLLIN, 0};
    // Nothing within 100 ms counts as still there. Otherwise recv tells: 0 for a closed connection
    // and less for an error both mean gone.
    if (poll(&watched, 1, 100) <= 0)
        return true;
    std::array<char, 4096> bytes{};
    const ssize_t count = recv(socket, bytes.data(), bytes.size(), 0);
    if (count > 0 && into)
        into->append(bytes.data(), static_cast<std::size_t>(count));
    return count > 0;
}

/// Reads one request with its body, as far as its length says.
bool ReadRequest(std::stop_token stop, int socket) {
    std::string request;
    const auto isWhole = [&] {
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos)
            return false;
        const std::size_t length = request.find("Content-Length: ");
        // The digits start 16 characters on, after the header's name. With the blank line at 80
        // and a length of 5, the request is whole at 80 + 4 + 5 = 89 bytes; without the header, at
        // 84.
        const std::size_t body = length < end ? std::stoul(request.substr(length + 16)) : 0;
        return request.size() >= end + 4 + body;
    };
    while (!isWhole()) {
        if (stop.stop_requested() || request.size() > 64 << 10 || !IsStillThere(socket, &request))
            return false;
    }
    return true;
}

} // namespace

HostileServer::HostileServer(std::vector<Answer> answers, std::string honestBody)
    : m_Answers(std::move(answers)), m_HonestBody(std::move(honestBody)), m_Socket(socket(AF_INET, SOCK_STREAM, 0)) {
    // Port 0 lets the system pick a free one, which getsockname then tells. The socket listens
    // before the constructor returns, so a client can connect at once.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    bind(m_Socket.Number(), reinterpret_cast<sockaddr*>(&address), size);
    listen(m_Socket.Number(), 16);
    getsockname(m_Socket.Number(), reinterpret_cast<sockaddr*>(&address), &size);
    m_Port = ntohs(address.sin_port);
    m_Acceptor = std::jthread([this](std::stop_token stop) { Accept(stop); });
}

HostileServer::~HostileServer() {
    m_Acceptor.request_stop();
    // Wakes the acceptor, which may be blocked in accept4 and cannot see the stop request there.
    // Once it is joined, no handler can be added.
    shutdown(m_Socket.Number(), SHUT_RDWR);
    m_Acceptor.join();
    // The handlers note what they send under the lock, so they are joined outside it.
    std::vector<std::jthread> handlers;
    {
        const std::scoped_lock lock(m_Mutex);
        handlers = std::move(m_Handlers);
    }
}

std::string HostileServer::Url(std::string_view scheme) const {
    return fmt::format("{}://127.0.0.1:{}/", scheme, m_Port);
}

void HostileServer::Accept(std::stop_token stop) {
    while (!stop.stop_requested()) {
        Engine::Descriptor client(accept4(m_Socket.Number(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client)
            return;
        // A client that stops reading is let go of now and then, to see whether the server has been destroyed.
        const timeval patience{.tv_sec = 0, .tv_usec = 200'000};
        setsockopt(client.Number(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        const std::size_t index = m_Connections++;
        const std::scoped_lock lock(m_Mutex);
        // Added under the same lock as the handler, so that m_Sent[index] exists by the time Serve
        // adds to it.
        m_Sent.push_back(0);
        // Once the list is used up its last answer repeats: with two answers, the third connection
        // gets number min(2, 1) = 1. The list must hold at least one.
        m_Handlers.emplace_back(
            [this, client = std::move(client), index, answer = m_Answers[std::min(index, m_Answers.size() - 1)]](
                std::stop_token stop) mutable { Serve(stop, std::move(client), answer, index); });
    }
}

std::vector<std::size_t> HostileServer::Sent() const {
    const std::scoped_lock lock(m_Mutex);
    return m_Sent;
}

void HostileServer::Serve(std::stop_token stop, Engine::Descriptor client, Answer answer, std::size_t index) {
    const int socket = client.Number();
    const Clock::time_point end = Clock::now() + kLongestAnswer;
    const auto isOver = [&] { return stop.stop_requested() || Clock::now() > end; };
    const auto send = [&](std::string_view bytes) {
        while (!bytes.empty() && !isOver()) {
            // May take part of the bytes or, after 200 ms, none; the rest is tried again.
            // MSG_NOSIGNAL turns a client's leaving into an error here instead of a SIGPIPE, which
            // by default ends the process.
            const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (sent > 0) {
                const std::scoped_lock lock(m_Mutex);
                // Counts what the system took over, which can be more than the client has read.
                m_Sent[index] += static_cast<std::size_t>(sent);
            }
            bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(sent, 0)));
        }
        return bytes.empty();
    };
    const auto sendForever = [&](std::string_view start, const auto& next) {
        if (!send(start))
            return;
        // A piece must not be empty: send would call it done without looking at the time, and the
        // loop would not end.
        for (std::size_t count = 0; send(next(count)); ++count) {
        }
    };

    if (!ReadRequest(stop, socket))
        return;
    const std::string ok = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const std::string kilobyte(1024, 'x');
    switch (answer) {
    case Answer::EndlessHeaders:
        return sendForever(ok, [](std::size_t count) { return fmt::format("X-Line-{}: again\r\n", count); });
    case Answer::EndlessHeaderLine: return sendForever(ok + "X-Long: ", [&](std::size_t) { return kilobyte; });
    case Answer::EndlessBody:
        return sendForever(ok + "Content-Length: 1000000000000\r\n\r\n", [&](std::size_t) { return kilobyte; });
    case Answer::EndlessChunks:
        // 400 is hexadecimal for the 1024 bytes of each chunk; the chunk of length 0 that would
        // end the body never comes.
        return sendForever(ok + "Transfer-Encoding: chunked\r\n\r\n",
                           [&](std::size_t) { return "400\r\n" + kilobyte + "\r\n"; });
    case Answer::TrickledBody:
        if (!send(ok + "Content-Length: 100\r\n\r\n"))
            return;
        // A byte each half second takes 50 seconds in all, within the limit of 60, so the client
        // sees steady progress to the end.
        for (int count = 0; count < 100 && send("x"); ++count) {
            for (const Clock::time_point next = Clock::now() + 500ms; Clock::now() < next;)
                if (isOver() || !IsStillThere(socket, nullptr))
                    return;
        }
        return;
    case Answer::Silence:
        while (!isOver() && IsStillThere(socket, nullptr)) {
        }
        return;
    case Answer::RedirectLoop:
        // The relative location leads back to this server, so the loop lasts as long as the
        // following connections get a redirect too.
        send("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    case Answer::PaddedRedirectLoop: {
        std::string head = "HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\nConnection: close\r\n";
        for (int line = 0; line < 8; ++line)
            head += fmt::format("X-Pad-{}: again\r\n", line);
        send(head + "\r\n");
        return;
    }
    case Answer::Honest:
        send(fmt::format("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
                         "Connection: close\r\n\r\n{}",
                         m_HonestBody.size(), m_HonestBody));
        return;
    }
}

} // namespace Stage
