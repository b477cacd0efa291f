#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

/// Keeps slow writes to one file off the main thread. Only the latest contents matter, so a write that has not begun
/// gives way to a newer one.
class BackgroundWriter {
public:
    /// Finishes what was handed over.
    ~BackgroundWriter() { Finish(); }

    /// `write` runs on another thread. An exception that leaves it is logged on the main one.
    void Submit(std::function<void()> write);
    /// Waits until nothing is left to write. False when the latest write has failed; that is told only once.
    bool Finish();

private:
    void Work(std::stop_token stop);

    std::mutex m_Mutex;
    std::condition_variable_any m_Changed;
    std::function<void()> m_Pending;
    bool m_IsWriting = false;
    bool m_HasFailed = false;
    std::jthread m_Thread;
};

} // namespace Engine
