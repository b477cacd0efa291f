#pragma once

#include "services/Record.h"

/// Analytics and the crash log. Both are files of a bounded size in the data folder; nothing is sent anywhere.
namespace Services {

inline constexpr std::string_view kApplicationVersion = "1.0.0";

/// Adds a line, with the time, to analytics.jsonl.
void RecordAnalytics(Values entry);

/// Events whose id is a path of parts with colons between them.
namespace DesignEvents {

/// The builds that events may come from; they are filed under the first.
std::vector<std::string>& Builds();
void SetSocialId(std::string id);
void Add(std::string id, std::optional<double> value = std::nullopt);

} // namespace DesignEvents

/// crash.log: what led up to a fault.
namespace CrashReporter {

void Log(std::string_view line);
void SetKey(std::string_view key, std::string_view value);
void SetUserIdentifier(std::string_view id);

} // namespace CrashReporter
} // namespace Services
