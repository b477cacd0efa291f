#pragma once

#include "engine/platform/Files.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace KVB::Dravik::Harness {

/// The path of one of the project's programs, which lie side by side.
std::string Program(std::string_view name);

/// Hears what went wrong with a program that a harness started: a report of a sanitizer in its output, or an ending
/// that was not asked for. By default it is written to the standard error; tests make each one fail the case.
void SetFaultHandler(std::function<void(const std::string& fault)> handler);

/// A running program whose output and errors can be read. It is stopped with this object, as an operator stops one,
/// and killed with this process. What it writes is read on a thread of its own as long as it runs, so that it never
/// waits for a full pipe, and a sanitizer's report in it is a fault.
class ChildProcess {
public:
    /// How long a program may take to end once asked to.
    static constexpr std::chrono::seconds kPatience{60};

    /// `environment` holds entries of the form "NAME=value", or "NAME" to remove one. A program that `isBoundByModes`
    /// meets the modes of files as any user does, even when root starts it: it lacks the capabilities by which root
    /// reads, searches and changes files past their modes.
    explicit ChildProcess(std::vector<std::string> command, std::vector<std::string> environment = {},
                          bool isBoundByModes = false);
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    pid_t Id() const { return m_Id; }
    /// What its threads have used so far; throws once it has ended.
    std::chrono::nanoseconds ProcessorTime() const;
    /// The memory that it holds now, in kilobytes; throws once it has ended.
    std::int64_t Resident() const;
    /// The sanitizer whose allocator the program runs with, if any: such an allocator keeps what is freed to catch
    /// late uses and pads what it gives, so the program's memory figures say nothing of the program's own.
    std::optional<std::string> SanitizingAllocator() const;
    /// Waits for the next line; none once the program has ended.
    std::optional<std::string> ReadLine();
    /// Waits, within `patience`, for a line that holds `text`, passing over the others; false once the program has
    /// ended or the time is up.
    bool AwaitLine(std::string_view text, std::chrono::milliseconds patience = kPatience);

    struct Ending {
        /// -1 after a signal.
        int exitCode;
        /// What it wrote that `ReadLine` did not take.
        std::string output;
    };
    /// Waits for it to end by itself.
    Ending Wait();
    /// Asks it to end with SIGTERM, even where it is stopped, and waits for it. One that outlasts `patience` is
    /// killed, which is a fault.
    Ending Stop(std::chrono::milliseconds patience = kPatience);
    /// Ends it on the spot, with no chance to tidy up.
    void Kill();

protected:
    /// The name by which faults speak of it.
    const std::string& Name() const { return m_Name; }

private:
    void Drain();
    Ending Reap(int status);

    std::string m_Name;
    pid_t m_Id = 0;
    Engine::Descriptor m_Output;
    /// Wakes the reader when a program that the child started holds its output open after it ended.
    Engine::Descriptor m_Wake, m_Waker;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::string> m_Lines;
    std::size_t m_Bytes = 0;
    bool m_IsDrained = false;
    /// Each sanitizer's report, from its first line on.
    std::string m_Reports;
    std::jthread m_Reader;
};

/// A dravik-server on a free loopback port. Stopping it is a fault unless it ends cleanly.
class ServerProcess : public ChildProcess {
public:
    explicit ServerProcess(const std::filesystem::path& database,
                           std::vector<std::string> options = {"--listen", "127.0.0.1:0"});
    ~ServerProcess();

    const std::string& Address() const { return m_Address; }
    std::string HostAndPort() const { return m_Address.substr(m_Address.find("//") + 2); }

private:
    std::string m_Address;
};

} // namespace KVB::Dravik::Harness
