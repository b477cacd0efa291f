#pragma once

#include "kit/Singleton.h"

namespace KVB::Logging {

/// Takes log lines that are stamped with their time and level.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;

    virtual void Log(const std::string& log, const std::string& stack, LogType type) = 0;
    virtual void Log(const std::string& log, const std::string& stack, std::string_view type) = 0;
    /// Once a frame.
    virtual void Update() = 0;
};

/// The handler for a remote log viewer. This build has no transport for one, so it accepts lines and sends nothing.
class LogSocketHandler final : public ILogHandler {
public:
    void Log(const std::string&, const std::string&, LogType) override {}
    void Log(const std::string&, const std::string&, std::string_view) override {}
    void Update() override {}

    void _SendScreenshot() {}
    bool _CanSend() const { return false; }
    static std::string _EscapeNewlines(std::string input);
};

/// Passes every line of the engine's log on to a list of handlers.
class LogSystem final : public Singleton<LogSystem> {
public:
    /// Raised for every line, with the call stack as the trace of a warning or error that came without one.
    static Signal<const LogLine&>& OnLogReceived();

    void Init(std::vector<std::unique_ptr<ILogHandler>> logHandlers) { m_LogHandlers = std::move(logHandlers); }
    /// Marks a moment in the handlers' logs.
    void EmitFlag(std::string_view message);

private:
    void OnCreated() override;
    void OnFrame() override;
    void HandleLog(const LogLine& line);

    std::vector<std::unique_ptr<ILogHandler>> m_LogHandlers;
};

} // namespace KVB::Logging
