#pragma once

#include "engine/platform/Files.h"

#include <chrono>
#include <sys/types.h>
#include <vector>

namespace KVB::Dravik::Harness {

/// The path of one of the project's programs, which lie side by side.
std::string Program(std::string_view name);

/// A running program whose output and errors can be read. It is killed with this object, or with this process.
class ChildProcess {
public:
    /// `environment` holds entries of the form "NAME=value", or "NAME" to remove one. A program that `isBoundByModes`
    /// meets the modes of files as any user does, even when root starts it: it lacks the capabilities by which root
    /// reads, searches and changes files past their modes.
    explicit ChildProcess(std::vector<std::string> command, std::vector<std::string> environment = {},
                          bool isBoundByModes = false);
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    pid_t Id() const { return m_Id; }
    /// What its threads have used so far; throws once it has ended.
    std::chrono::nanoseconds ProcessorTime() const;
    /// The memory that it holds now, in kilobytes; throws once it has ended.
    std::int64_t Resident() const;
    /// Waits for the next line; none once the program has ended.
    std::optional<std::string> ReadLine();

    struct Ending {
        /// -1 after a signal.
        int exitCode;
        std::string output;
    };
    Ending Wait();
    /// Ends it on the spot, with no chance to tidy up.
    void Kill();

private:
    pid_t m_Id = 0;
    Engine::Descriptor m_Output;
};

/// A dravik-server on a free loopback port.
class ServerProcess : public ChildProcess {
public:
    explicit ServerProcess(const std::filesystem::path& database,
                           std::vector<std::string> options = {"--listen", "127.0.0.1:0"});

    const std::string& Address() const { return m_Address; }
    std::string HostAndPort() const { return m_Address.substr(m_Address.find("//") + 2); }

private:
    std::string m_Address;
};

} // namespace KVB::Dravik::Harness
