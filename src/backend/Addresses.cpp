/*
 * Reduces network addresses to the units that accounts are counted by. ClientOf gives one machine
 * for IPv4 or a /64 for IPv6, and SiteOf widens such a /64 to its /48.
 */
#include "backend/Addresses.h"

#include <arpa/inet.h>
#include <cstring>

namespace Backend {
namespace {

/// The network of the first `bits` of an address, a multiple of 8.
std::string NetworkOf(in6_addr address, int bits) {
    // For 64 bits the first 8 bytes stay and the other 8 become zero, so every address of a
    // network yields the same text.
    std::memset(address.s6_addr + bits / 8, 0, sizeof address.s6_addr - bits / 8);
    char text[INET6_ADDRSTRLEN]{};
    inet_ntop(AF_INET6, &address, text, sizeof text);
    return std::string(text) + "/" + std::to_string(bits);
}

} // namespace

std::string ClientOf(std::string_view address) {
    const std::string text(address);
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, text.c_str(), &v4) != 1) {
        if (inet_pton(AF_INET6, text.c_str(), &v6) != 1)
            return {};
        if (!IN6_IS_ADDR_V4MAPPED(&v6))
            return NetworkOf(v6, 64);
        std::memcpy(&v4, v6.s6_addr + 12, sizeof v4);
    }
    char machine[INET_ADDRSTRLEN]{};
    inet_ntop(AF_INET, &v4, machine, sizeof machine);
    return machine;
}

std::string SiteOf(std::string_view client) {
    constexpr std::string_view kSubscriber = "/64";
    in6_addr v6{};
    // Expects the text that ClientOf gives. An IPv4 address lacks the "/64" ending and so has no
    // site.
    if (!client.ends_with(kSubscriber) ||
        inet_pton(AF_INET6, std::string(client.substr(0, client.size() - kSubscriber.size())).c_str(), &v6) != 1)
        return {};
    return NetworkOf(v6, 48);
}

} // namespace Backend
