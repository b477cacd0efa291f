#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The cipher of saved entries, and plain files of one string each in the data folder.
namespace KVB::Utils::SecureStorage {

inline constexpr int kVersionNumber = 1;

/// Throws std::runtime_error, with a message for the player, when DRAVIK_SAVE_KEY is set to anything but 32 bytes.
void CheckKey();

/// AES-256 in ECB mode, as Base64. It has to be deterministic, because enciphered names are the keys of the
/// preference store. This keeps a saved match from idle eyes; it is no place for secrets.
std::string Encrypt(std::string_view toEncrypt);
/// None when the text was not enciphered with this key.
std::optional<std::string> Decrypt(std::string_view toDecrypt);

/// None for a name that would leave the data folder.
std::optional<std::filesystem::path> GetFullPath(std::string_view filename);

/// Replaces the file; its content is not enciphered. A failure is logged.
void Save(std::string_view filename, const std::string& jsonData);
/// Empty when the file is missing or damaged.
std::string Load(std::string_view filename);

} // namespace KVB::Utils::SecureStorage
