/*
 * Runs submitted writes one after another on a worker thread that the first Submit starts. The
 * mutex guards the pending write and both flags. m_Changed carries news both ways: new work to
 * Work, completion to Finish.
 */
#include "engine/platform/BackgroundWriter.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <utility>

namespace Engine {

void BackgroundWriter::Submit(std::function<void()> write) {
    const std::lock_guard lock(m_Mutex);
    m_Pending = std::move(write);
    if (!m_Thread.joinable())
        m_Thread = std::jthread([this](std::stop_token stop) { Work(stop); });
    m_Changed.notify_all();
}

bool BackgroundWriter::Finish() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return !m_Pending && !m_IsWriting; });
    return !std::exchange(m_HasFailed, false);
}

void BackgroundWriter::Work(std::stop_token stop) {
    std::unique_lock lock(m_Mutex);
    while (m_Changed.wait(lock, stop, [this] { return m_Pending != nullptr; })) {
        // Taking the write and setting m_IsWriting under one lock keeps Finish from seeing an idle
        // moment between them.
        const std::function<void()> write = std::exchange(m_Pending, nullptr);
        m_IsWriting = true;
        // Unlocked during the write, so that Submit can hand over a newer one without waiting for
        // it.
        lock.unlock();

        bool hasFailed = false;
        try {
            write();
        } catch (const std::exception& failure) {
            hasFailed = true;
            MainThread::Post([reason = std::string(failure.what())] { Log::Error("Could not save: {}", reason); });
        }

        lock.lock();
        m_IsWriting = false;
        m_HasFailed = hasFailed;
        m_Changed.notify_all();
    }
}

} // namespace Engine
