/*
 * Keeps the login secrets of all backends in one JSON file, under keys made of a kind and the
 * backend's name. Checking, reading and writing all go through Stored, which reads the file afresh
 * and sets a damaged one aside, after which the caller carries on as if there were none. Nothing
 * is cached, so a write first reads the other entries and then replaces the file with all of them.
 */
#include "services/Identity.h"

#include "backend/Secrets.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Signal.h"
#include "engine/platform/Files.h"
#include "services/Record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace Services {
namespace {

std::filesystem::path File() {
    return Engine::Paths::Data() / "identity.json";
}

// One bad value condemns the whole file: a null beside a good text makes it damaged. An object
// without keys is whole.
bool IsWhole(const Record& stored) {
    const std::vector<std::string> keys = stored.Keys();
    return stored &&
           std::ranges::all_of(keys, [&](const std::string& key) { return stored.GetString(key).has_value(); });
}

/// Its secrets may still be read from it, so it is moved out of the way, and never onto an earlier copy: each may
/// hold another account. Throws std::system_error.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    for (int number = 1;; ++number) {
        std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
        if (number > 1)
            aside += "." + std::to_string(number);
        // Checking for an earlier copy and moving are a single step here. With .damaged and
        // .damaged.2 taken, the third try gives .damaged.3.
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(),
                                    "Cannot set the damaged " + file.string() + " aside");
    }
}

/// Throws std::system_error, and `Engine::UnreadableFile` when the file is there and cannot be read.
Record Stored() {
    const std::optional<std::string> text = Engine::ReadPlayerFile(File());
    if (!text)
        return {};
    Record stored = Record::Parse(*text);
    if (IsWhole(stored))
        return stored;

    const std::filesystem::path aside = SetAside(File());
    Engine::Log::Warning("[Identity] {} is damaged and was set aside as {}; the game logs in afresh", File().string(),
                         aside.filename().string());
    Identity::OnSetAside()(aside);
    return {};
}

} // namespace

Engine::Signal<const std::filesystem::path&>& Identity::OnSetAside() {
    static Engine::Signal<const std::filesystem::path&> signal;
    return signal;
}

void Identity::Check() {
    try {
        Stored();
    } catch (const Engine::UnreadableFile&) {
        // The one failure that reaches the caller; other system errors, such as a failed move, are
        // only logged.
        throw;
    } catch (const std::system_error& failure) {
        Engine::Log::Error("[Identity] {}", failure.what());
    }
    Engine::KeepToOwner(File());
}

std::string Identity::DeviceSecret() {
    const std::string key = "device " + m_Backend;
    std::string secret = Read(key);
    // An empty text means none yet. The new secret is returned even if Write fails to store it.
    if (secret.empty())
        Write(key, secret = Backend::NewSecret());
    return secret;
}

std::string Identity::Read(const std::string& key) {
    try {
        return Stored().GetString(key).value_or("");
    } catch (const std::system_error& failure) {
        Engine::Log::Error("[Identity] The login is not at hand: {}", failure.what());
        return "";
    }
}

void Identity::Write(const std::string& key, const std::string& value) {
    try {
        // Read before anything is written: if this throws, the file stays as it is and is not
        // replaced by a single entry.
        const Record stored = Stored();
        Values entries;
        for (const std::string& other : stored.Keys())
            if (other != key)
                entries.emplace_back(other, stored.GetString(other).value_or(""));
        entries.emplace_back(key, value);
        Engine::KeepToOwner(Engine::Paths::Data());
        Engine::ReplaceFile(File(), ToJson(entries));
    } catch (const std::system_error& failure) {
        Engine::Log::Error("[Identity] The login will not outlast this run: {}", failure.what());
    }
}

} // namespace Services
