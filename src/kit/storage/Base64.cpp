/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, and handles the lengths
 * and padding that these leave to the caller.
 */
#include "kit/storage/Base64.h"

#include <openssl/evp.h>

namespace KVB::Utils {

std::string ToBase64(std::string_view bytes) {
    // A started group of three bytes still takes four characters, and one more is for the zero
    // that OpenSSL writes at the end: 5 bytes need 8 + 1. The resize then drops that zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // Counts from the first `=` to the end, so one that stands too early gives more than 2. For
    // ab=c it gives 2, and the last character settles it.
    const std::size_t padding = text.size() - std::min(text.find('='), text.size());
    if (text.size() % 4 != 0 || padding > 2 || (padding == 2 && text.back() != '='))
        return std::nullopt;
    if (text.empty())
        return std::string();
    std::string bytes(text.size() / 4 * 3, '\0');
    const int decoded =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (decoded != static_cast<int>(bytes.size()))
        return std::nullopt;
    // OpenSSL decodes padding as zero bytes: TQ== gives 3 bytes, of which 1 remains.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace KVB::Utils
