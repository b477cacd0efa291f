#pragma once

#include <fmt/format.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

template <class... Args>
class Signal;

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogLine {
    LogType type;
    std::string message;
    /// For an exception, the hook, routine or listener that it left.
    std::string trace;
};

/// The engine's log. Main thread only. Warnings and worse go to standard error; with `DRAVIK_VERBOSE` set, all lines.
namespace Log {

void Write(LogType type, std::string message, std::string trace = {});
void Exception(const std::exception& exception, std::string trace = {});
/// Raised for each line, except those that its own listeners write.
Signal<const LogLine&>& OnLine();
/// How many lines of a type were written since the start.
int Count(LogType type);
/// The first `ContentError` that was logged as an exception. The frame goes on, but a program that finds its own
/// content broken must not play on.
const std::optional<std::string>& BrokenContent();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace Log
} // namespace Engine
