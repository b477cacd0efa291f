#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace Server {

/// Lines for whoever runs the server, at most a few a second however many are asked for, so that a crowd of strangers
/// cannot flood the log. A burst is written whole; after it one line a `period`, and those left out are then counted.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit Log(Sink sink, int burst = 5, std::chrono::steady_clock::duration period = std::chrono::milliseconds(200));

    void Write(const std::string& line);

private:
    const Sink m_Sink;
    const int m_Burst;
    const std::chrono::steady_clock::duration m_Period;
    std::mutex m_Mutex;
    /// When the bucket was last full; every period since then has added a line to it, up to the burst.
    std::chrono::steady_clock::time_point m_Full;
    int m_Left = 0;
    long m_LeftOut = 0;
};

/// Writes a line for whoever runs the server on its errors, under the bound of a `Log`.
void Note(const std::string& line);

} // namespace Server
