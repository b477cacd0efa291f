/*
 * Turns serialized bytes into preference entries and back, using Base64 inside the cipher. Reading
 * undoes the steps in reverse, and a failed step yields empty bytes.
 */
#include "kit/storage/PlayerPrefsSerializer.h"

#include "engine/platform/PreferenceStore.h"
#include "kit/storage/Base64.h"
#include "kit/storage/SecureStorage.h"

namespace KVB::Utils {

using Engine::Prefs;
using SecureStorage::Decrypt;
using SecureStorage::Encrypt;

void PlayerPrefsSerializer::SetSaveVersions(int currentVersion, int newestVersion) {
    m_previousVersion = currentVersion;
    m_newestSaveVersion = newestVersion;
}

void PlayerPrefsSerializer::Delete(std::string_view prefKey) {
    Prefs().DeleteKey(Encrypt(prefKey));
    Prefs().DeleteKey(prefKey);
}

bool PlayerPrefsSerializer::AwaitsMigration(std::string_view prefKey) {
    // An enciphered entry rules out migration, so a key that LoadOldSave has already moved is not
    // read from its plain form again. With both versions at their initial 1, nothing migrates.
    return m_previousVersion < m_newestSaveVersion && !Prefs().HasKey(Encrypt(prefKey));
}

void PlayerPrefsSerializer::WriteEntry(std::string_view prefKey, std::string_view bytes) {
    Prefs().SetString(Encrypt(prefKey), Encrypt(ToBase64(bytes)));
}

std::string PlayerPrefsSerializer::ReadEntry(std::string_view prefKey) {
    return FromBase64(Decrypt(Prefs().GetString(Encrypt(prefKey))).value_or("")).value_or("");
}

std::string PlayerPrefsSerializer::ReadPlainEntry(std::string_view prefKey) {
    return FromBase64(Prefs().GetString(prefKey)).value_or("");
}

} // namespace KVB::Utils
