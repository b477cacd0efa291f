#include "services/Reports.h"

#include "engine/core/Paths.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <fstream>

namespace Services {
namespace {

/// A file of lines. When it is full it becomes the one older file that is kept, and starts again.
/// Reports are not worth stopping a game for, so lines that cannot be written are dropped.
class CappedFile {
public:
    explicit CappedFile(std::string_view name) : m_Path(Engine::Paths::Data() / name) { Open(); }

    void Append(std::string_view line) {
        if (m_Stream.tellp() + std::ssize(line) >= kMostBytes) {
            m_Stream.close();
            std::error_code ignored;
            std::filesystem::rename(m_Path, m_Path.string() + ".old", ignored);
            Open();
        }
        m_Stream << line << std::endl;
    }

private:
    static constexpr std::streamoff kMostBytes = 512 << 10;

    void Open() { m_Stream.open(m_Path, std::ios::app | std::ios::ate); }

    std::filesystem::path m_Path;
    std::ofstream m_Stream;
};

std::string s_SocialId;

} // namespace

void RecordAnalytics(Values entry) {
    static CappedFile file("analytics.jsonl");
    entry.emplace(entry.begin(), "time", std::int64_t{Engine::Time::UtcNow().time_since_epoch().count()});
    file.Append(ToJson(entry));
}

std::vector<std::string>& DesignEvents::Builds() {
    static std::vector<std::string> builds{"unknown"};
    return builds;
}

void DesignEvents::SetSocialId(std::string id) {
    s_SocialId = std::move(id);
}

void DesignEvents::Add(std::string id, std::optional<double> value) {
    Values entry{{"service", "design"}, {"event", std::move(id)}, {"build", Builds().at(0)}};
    if (value)
        entry.emplace_back("value", *value);
    if (!s_SocialId.empty())
        entry.emplace_back("socialId", s_SocialId);
    RecordAnalytics(std::move(entry));
}

void CrashReporter::Log(std::string_view line) {
    static CappedFile file("crash.log");
    file.Append(line);
}

void CrashReporter::SetKey(std::string_view key, std::string_view value) {
    Log(fmt::format("{} = {}", key, value));
}

void CrashReporter::SetUserIdentifier(std::string_view id) {
    SetKey("user", id);
}

} // namespace Services
