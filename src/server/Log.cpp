/*
 * Refills a token bucket from the time elapsed at each write, so no timer is needed.
 */
#include "server/Log.h"

#include <fmt/format.h>

#include <utility>

namespace Server {

Log::Log(Sink sink, int burst, std::chrono::steady_clock::duration period)
    : m_Sink(std::move(sink)), m_Burst(burst), m_Period(period), m_Full(std::chrono::steady_clock::now()),
      m_Left(burst) {}

void Log::Write(const std::string& line) {
    // Held while the sink runs, so lines stay whole and in order, but a sink must not call Write.
    const std::scoped_lock lock(m_Mutex);
    const auto now = std::chrono::steady_clock::now();
    const auto periods = (now - m_Full) / m_Period;
    if (periods >= m_Burst - m_Left) {
        m_Left = m_Burst;
        m_Full = now;
    } else {
        m_Left += static_cast<int>(periods);
        // Only whole periods are used up: 500 ms at 200 ms adds two lines and carries 100 ms over.
        m_Full += periods * m_Period;
    }
    if (m_Left == 0) {
        ++m_LeftOut;
        return;
    }
    --m_Left;
    // The notice itself takes nothing from the bucket.
    if (m_LeftOut > 0)
        m_Sink(fmt::format("{} lines left out, which came faster than a few a second", std::exchange(m_LeftOut, 0)));
    m_Sink(line);
}

void Note(const std::string& line) {
    static Log log([](const std::string& text) {
        fmt::print(stderr, "dravik-server: {}\n", text);
        std::fflush(stderr);
    });
    log.Write(line);
}

} // namespace Server
