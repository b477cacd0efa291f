#pragma once

#include <string>
#include <string_view>

namespace Backend {

inline constexpr std::size_t kSecretLength = 64;

/// 256 unguessable bits in hexadecimal.
std::string NewSecret();
/// What is stored in a secret's place. Secrets are random, so a fast hash is enough.
std::string HashOf(std::string_view secret);

} // namespace Backend
