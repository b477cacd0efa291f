/*
 * Makes random secrets and SHA-256 hashes, both as lowercase hexadecimal text.
 */
#include "backend/Secrets.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace Backend {

std::string NewSecret() {
    std::array<unsigned char, kSecretLength / 2> bytes;
    if (RAND_bytes(bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("The system has no randomness to give");
    // Two digits a byte turn 32 bytes into 64 characters; without the padding, a byte of 0x0a
    // would give only one.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string HashOf(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace Backend
