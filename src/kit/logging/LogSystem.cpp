/*
 * Receives lines from the engine's log, adds a call stack where one is needed and hands them first
 * to the `OnLogReceived` signal, then to the handlers in their order. Until `Init` has supplied
 * handlers, the signal alone gets them. Flags skip the signal and go straight to the handlers.
 */
#include "kit/logging/LogSystem.h"

#include "kit/Extensions.h"

#include <execinfo.h>
#include <fmt/chrono.h>

namespace KVB::Logging {
namespace {

std::string TimeStamp() {
    return fmt::format("[{:%d/%m/%Y %H:%M:%S}] ", fmt::localtime(std::chrono::system_clock::to_time_t(Time::UtcNow())));
}

// Whatever is neither info nor warning, exceptions included, shares the error tag.
const char* LevelTag(LogType type) {
    return type == LogType::Log ? "[Info] " : type == LogType::Warning ? "[WARNING] " : "[ERROR] ";
}

std::string CallStack() {
    std::array<void*, 32> frames;
    const int depth = backtrace(frames.data(), frames.size());
    // `backtrace_symbols` returns one allocated block for the whole array, or null on failure. A
    // single `free` releases it, so the strings must be joined before that.
    const std::unique_ptr<char*[], decltype(&std::free)> lines(backtrace_symbols(frames.data(), depth), &std::free);
    return lines ? fmt::to_string(fmt::join(lines.get(), lines.get() + depth, "\n")) : "";
}

} // namespace

REGISTER_TYPE(LogSystem);

std::string LogSocketHandler::_EscapeNewlines(std::string input) {
    return Utils::ReplaceAll(Utils::ReplaceAll(std::move(input), "\n", "\\n"), "\r", "\\r");
}

Signal<const LogLine&>& LogSystem::OnLogReceived() {
    static Signal<const LogLine&> signal;
    return signal;
}

void LogSystem::OnCreated() {
    Log::OnLine().Add({this, &LogSystem::HandleLog});
}

void LogSystem::OnFrame() {
    for (const auto& handler : m_LogHandlers)
        handler->Update();
}

void LogSystem::HandleLog(const LogLine& line) {
    // An info line loses its trace even if it brought one. Other lines keep theirs, and the stack
    // is captured where it is missing.
    const std::string trace = line.type == LogType::Log ? "" : line.trace.empty() ? CallStack() : line.trace;
    OnLogReceived()({line.type, line.message, trace});
    for (const auto& handler : m_LogHandlers)
        handler->Log(TimeStamp() + LevelTag(line.type) + line.message, trace, line.type);
}

void LogSystem::EmitFlag(std::string_view message) {
    for (const auto& handler : m_LogHandlers)
        handler->Log(fmt::format("{}[FLAG] {}", TimeStamp(), message), "", "UserFlag");
}

} // namespace KVB::Logging
