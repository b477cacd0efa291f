#pragma once

#include <string>
#include <string_view>

namespace Backend {

/// Whom a peer's address stands for: an IPv4 address one machine, also where it arrives mapped into IPv6, and an IPv6
/// address the /64 network that one subscriber is commonly given ("2001:db8:1:2::/64"). Empty where it is no address.
std::string ClientOf(std::string_view address);

/// The site that a client of IPv6 belongs to: the /48 network that one is commonly given, with room for 65,536 /64s
/// ("2001:db8:1::/48"). Empty for IPv4, whose address is the smallest share already.
std::string SiteOf(std::string_view client);

} // namespace Backend
