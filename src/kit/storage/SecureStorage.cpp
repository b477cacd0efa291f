/*
 * Enciphers short texts for the preference store and keeps plain string files in the data folder.
 * Encrypt and Decrypt share RunCipher and wrap its raw bytes in Base64, while Save and Load go
 * through GetFullPath first and never touch the cipher. The key is looked up anew for each cipher
 * run.
 */
#include "kit/storage/SecureStorage.h"

#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "kit/Kit.h"
#include "kit/storage/Base64.h"
#include "kit/storage/Nrbf.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace KVB::Utils::SecureStorage {
namespace {

constexpr const char* kKeyVariable = "DRAVIK_SAVE_KEY";
constexpr std::string_view kDefaultKey = "20417936025814703692581470369258";
constexpr std::size_t kKeySize = 32;

enum class Way { Decipher, Encipher };

std::string_view Key() {
    const char* setting = std::getenv(kKeyVariable);
    // The default applies only when the variable is unset; one set to empty text has length 0 and
    // throws.
    const std::string_view key = setting ? setting : kDefaultKey;
    if (key.size() != kKeySize)
        throw std::runtime_error(fmt::format("{} must be {} bytes long, not {}", kKeyVariable, kKeySize, key.size()));
    return key;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> RunCipher(Way way, std::string_view input) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 &EVP_CIPHER_CTX_free);
    // Padding makes the output longer than the input: 16 bytes encipher to 32. The extra block
    // leaves room for that, and the final resize cuts the string to what was written.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int body = 0;
    int tail = 0;
    if (!EVP_CipherInit_ex(cipher.get(), EVP_aes_256_ecb(), nullptr, Bytes(Key()), nullptr, way == Way::Encipher) ||
        !EVP_CipherUpdate(cipher.get(), out, &body, Bytes(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(cipher.get(), out + body, &tail)) {
        // OpenSSL queues errors per thread, so a failure left there could be mistaken for that of
        // a later call.
        ERR_clear_error();
        return std::nullopt;
    }
    output.resize(body + tail);
    return output;
}

} // namespace

void CheckKey() {
    Key();
}

std::string Encrypt(std::string_view toEncrypt) {
    return ToBase64(RunCipher(Way::Encipher, toEncrypt).value());
}

std::optional<std::string> Decrypt(std::string_view toDecrypt) {
    const std::optional<std::string> bytes = FromBase64(toDecrypt);
    // Text that is not Base64 never reaches the cipher; a wrong length or bad padding makes the
    // cipher itself return none.
    return bytes ? RunCipher(Way::Decipher, *bytes) : std::nullopt;
}

std::optional<std::filesystem::path> GetFullPath(std::string_view filename) {
    // The check comes before the join because an absolute name would replace the data folder in
    // the joined path.
    if (Paths::StaysInside(filename))
        return Paths::Data() / filename;
    Log::Error("[SecureStorage] \"{}\" would leave the data folder", filename);
    return std::nullopt;
}

void Save(std::string_view filename, const std::string& jsonData) {
    try {
        if (const auto file = GetFullPath(filename))
            ReplaceFile(*file, Nrbf::Serialize(jsonData));
    } catch (const std::system_error& error) {
        Log::Error("[SecureStorage] Could not save: {}", error.what());
    }
}

std::string Load(std::string_view filename) {
    const auto file = GetFullPath(filename);
    const auto bytes = file ? ReadWholeFile(*file) : std::nullopt;
    return bytes ? Nrbf::Deserialize<std::string>(*bytes).value_or("") : "";
}

} // namespace KVB::Utils::SecureStorage
