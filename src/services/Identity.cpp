#include "services/Identity.h"

#include "backend/Secrets.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "services/Record.h"

namespace Services {
namespace {

std::filesystem::path File() {
    return Engine::Paths::Data() / "identity.json";
}

Record Stored() {
    return Record::Parse(Engine::ReadWholeFile(File()).value_or(""));
}

} // namespace

std::string Identity::DeviceSecret() {
    const std::string key = "device " + m_Backend;
    std::string secret = Read(key);
    if (secret.empty())
        Write(key, secret = Backend::NewSecret());
    return secret;
}

std::string Identity::Read(const std::string& key) {
    return Stored().GetString(key).value_or("");
}

void Identity::Write(const std::string& key, const std::string& value) {
    const Record stored = Stored();
    Values entries;
    for (const std::string& other : stored.Keys())
        entries.emplace_back(other, stored.GetString(other).value_or(""));
    entries.emplace_back(key, value);
    try {
        Engine::ReplaceFile(File(), ToJson(entries));
    } catch (const std::system_error& failure) {
        Engine::Log::Error("[Identity] The login will not outlast this run: {}", failure.what());
    }
}

} // namespace Services
