/*
 * Counts each line by type, prints it if it is severe or verbose output is on, then raises it to
 * listeners. Exception also keeps the first content error before it writes, so listeners can
 * already see it.
 */
#include "engine/core/Log.h"

#include "engine/core/DataNode.h"
#include "engine/core/Names.h"
#include "engine/core/Signal.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Log {
namespace {

// Indexed by the value of LogType, so its size must match that enum.
std::array<int, 5> s_Counts{};
bool s_IsRaising = false;
std::optional<std::string> s_BrokenContent;

} // namespace

void Write(LogType type, std::string message, std::string trace) {
    static const bool isVerbose = std::getenv("DRAVIK_VERBOSE") != nullptr;
    ++s_Counts[static_cast<int>(type)];
    if (type != LogType::Log || isVerbose)
        std::fputs(fmt::format("{}: {}{}{}\n", EnumName(type), message, trace.empty() ? "" : "\n    ", trace).c_str(),
                   stderr);

    // A line written by a listener is still counted and printed, but stops here, which prevents
    // endless recursion.
    if (std::exchange(s_IsRaising, true))
        return;
    OnLine()({type, std::move(message), std::move(trace)});
    s_IsRaising = false;
}

void Exception(const std::exception& exception, std::string trace) {
    if (!s_BrokenContent && dynamic_cast<const ContentError*>(&exception))
        s_BrokenContent = exception.what();
    Write(LogType::Exception, fmt::format("{}: {}", TypeName(typeid(exception)), exception.what()), std::move(trace));
}

Signal<const LogLine&>& OnLine() {
    // Never freed, so that logging still works during static destruction.
    static auto* const signal = new Signal<const LogLine&>;
    return *signal;
}

int Count(LogType type) {
    return s_Counts[static_cast<int>(type)];
}

const std::optional<std::string>& BrokenContent() {
    return s_BrokenContent;
}

} // namespace Engine::Log
