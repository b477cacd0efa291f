/*
 * Opens TCP connections to a port of this machine from a chosen local address, and reads the port
 * out of an address text. `ConnectFrom` creates, binds, sizes and connects the socket in that
 * order, then limits its reads and writes. The caller owns the descriptor returned and has to
 * close it.
 */
#include "harness/Loopback.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace KVB::Dravik::Harness {

namespace {

/// The address of `host` and `port`, and its length.
std::pair<sockaddr_storage, socklen_t> AddressOf(const std::string& host, std::uint16_t port) {
    sockaddr_storage address{};
    // A colon marks an IPv6 address. Only numeric addresses are converted; names are not looked
    // up.
    if (host.find(':') != std::string::npos) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr);
        return {address, sizeof v6};
    }
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    inet_pton(AF_INET, host.c_str(), &v4.sin_addr);
    return {address, sizeof v4};
}

[[noreturn]] void Fail(int socket, const std::string& what) {
    // The reason is taken before `close`, which may change `errno`.
    const std::string reason = std::strerror(errno);
    close(socket);
    throw std::runtime_error(fmt::format("Cannot {}: {}", what, reason));
}

} // namespace

int ConnectFrom(const std::string& from, std::uint16_t port, std::chrono::seconds patience, int window) {
    const bool isV6 = from.find(':') != std::string::npos;
    const int socket = ::socket(isV6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free source port.
    const auto [source, sourceLength] = AddressOf(from, 0);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&source), sourceLength) != 0)
        Fail(socket, fmt::format("bind to {}", from));
    // Set before connecting, because TCP settles its window scaling in the handshake. Zero or less
    // keeps the system's default.
    if (window > 0)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    const auto [target, targetLength] = AddressOf(isV6 ? "::1" : "127.0.0.1", port);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&target), targetLength) != 0)
        Fail(socket, fmt::format("connect from {} to port {}", from, port));
    // A read or write that waits longer than this fails with EAGAIN. A patience of zero means no
    // limit.
    const timeval wait{.tv_sec = patience.count(), .tv_usec = 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    return socket;
}

std::uint16_t PortOf(const std::string& hostAndPort) {
    // Searching from the end steps over the colons of an IPv6 host: "[::1]:8080" gives 8080. Text
    // without a number makes `stoi` throw.
    return static_cast<std::uint16_t>(std::stoi(hostAndPort.substr(hostAndPort.rfind(':') + 1)));
}

} // namespace KVB::Dravik::Harness
