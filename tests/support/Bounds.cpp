/*
 * Guards a test run from outside the cases: it counts what each case logs, turns faults of started
 * programs into failures and ties the process to its parent.
 */
#include "support/Bounds.h"

#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "harness/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace Stage::Bounds {

void LogBound::OnTestStart(const testing::TestInfo& /*info*/) {
    m_Bytes = 0;
    Engine::Log::OnLine().Add({&m_Listener.emplace(), [this](const Engine::LogLine& line) {
                                   if (line.type == Engine::LogType::Log)
                                       return;
                                   // Plain Log lines do not get here. The others count one byte
                                   // extra, so that even empty ones reach the bound in time.
                                   m_Bytes += line.message.size() + line.trace.size() + 1;
                                   if (m_Bytes <= kMostBytes)
                                       return;
                                   ADD_FAILURE() << "The case logged more than " << (kMostBytes >> 20)
                                                 << " MB of warnings and errors; the last: " << line.message;
                                   // Its own steps would go on logging, so the process ends here, failed.
                                   std::fflush(nullptr);
                                   // _Exit runs no destructors or exit handlers and need not flush
                                   // the streams, so the failure has to be flushed just before.
                                   std::_Exit(EXIT_FAILURE);
                               }});
}

void LogBound::OnTestEnd(const testing::TestInfo& /*info*/) {
    m_Listener.reset();
}

void FailOnFaultsOfChildren() {
    KVB::Dravik::Harness::SetFaultHandler([](const std::string& fault) { ADD_FAILURE() << fault; });
}

void EndWithParent() {
    // Read before prctl, so that a parent lost in between shows as a changed id; its signal would
    // never come.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before it was asked to be watched.
    if (getppid() != parent)
        std::_Exit(EXIT_FAILURE);
}

} // namespace Stage::Bounds
