#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Backend {

/// Ends the work of the connections that watch it: once it is raised, a statement that waits for a lock gives up at
/// once, and one that runs long is cut short. Any thread may raise it; it stays raised.
class StopSignal {
public:
    void Raise() {
        {
            const std::scoped_lock lock(m_Mutex);
            m_IsRaised = true;
        }
        m_Raised.notify_all();
    }

    bool IsRaised() const { return m_IsRaised; }

    /// Whether it is raised within the time.
    bool WaitFor(std::chrono::milliseconds time) const {
        std::unique_lock lock(m_Mutex);
        return m_Raised.wait_for(lock, time, [this] { return IsRaised(); });
    }

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Raised;
    std::atomic<bool> m_IsRaised = false;
};

} // namespace Backend
