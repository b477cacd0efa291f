#pragma once

#include "kit/Kit.h"

#include <deque>

namespace KVB::DebugExtension {

/// Shows the latest lines of the log among the debug views.
class OnScreenLog final : public Component {
public:
    static void Describe(Fields<OnScreenLog>& fields);

    const std::string& Shown() const { return myLog; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void HandleLog(const LogLine& line);

    int m_MaxNumberOfLogs = 40;
    std::string myLog;
    std::deque<std::string> myLogQueue;
};

} // namespace KVB::DebugExtension
