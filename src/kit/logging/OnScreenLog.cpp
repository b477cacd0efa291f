/*
 * While enabled, collects log lines in a queue and draws them as one label; disabling removes both
 * subscriptions but keeps the collected text.
 */
#include "kit/logging/OnScreenLog.h"

#include "engine/debug/DebugGui.h"

namespace KVB::DebugExtension {

REGISTER_TYPE(OnScreenLog);

void OnScreenLog::Describe(Fields<OnScreenLog>& fields) {
    fields.Add("m_MaxNumberOfLogs", &OnScreenLog::m_MaxNumberOfLogs);
}

void OnScreenLog::OnEnabled() {
    Log::OnLine().Add({this, &OnScreenLog::HandleLog});
    DebugGui::OnDraw().Add({this, [this] { DebugGui::Label(myLog); }});
}

void OnScreenLog::OnDisabled() {
    Log::OnLine().RemoveAll(this);
    DebugGui::OnDraw().RemoveAll(this);
}

void OnScreenLog::HandleLog(const LogLine& line) {
    myLogQueue.push_back(fmt::format("\n [{}] : {}", EnumName(line.type), line.message));
    // The trace of an exception takes an entry of its own in the queue, after the message.
    if (line.type == LogType::Exception)
        myLogQueue.push_back('\n' + line.trace);
    // Joined when a line arrives, so that drawing can show the text without building it again.
    myLog = fmt::to_string(fmt::join(myLogQueue, ""));
    if (std::ssize(myLogQueue) > m_MaxNumberOfLogs)
        myLogQueue.pop_front();
}

} // namespace KVB::DebugExtension
