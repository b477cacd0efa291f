#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace KVB::Dravik::Harness {

/// A socket connected to `port` on this machine from the loopback address `from`, as from another machine: an IPv4
/// one connects to 127.0.0.1, "::1" to "::1". Its reads and writes give up after `patience`; a `window` above 0 shrinks
/// what the other side may send before this one reads. Throws where it cannot bind or connect.
int ConnectFrom(const std::string& from, std::uint16_t port, std::chrono::seconds patience, int window = 0);

/// The port of an address given as "host:port".
std::uint16_t PortOf(const std::string& hostAndPort);

} // namespace KVB::Dravik::Harness
