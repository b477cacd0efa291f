/*
 * Starts programs with fork and exec, joins their output and errors in one pipe, and gathers the
 * lines on a reader thread. The reader and the callers share a queue under `m_Mutex`; callers
 * sleep on `m_Changed` until a line arrives or `m_IsDrained` is set. Waiting, stopping and killing
 * all finish in `Reap`, which joins the reader, hands over the unread lines and passes sanitizer
 * reports to the fault handler. A server process also reads its address from the greeting and
 * checks the exit code when it is destroyed.
 */
#include "harness/ChildProcess.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KVB::Dravik::Harness {
namespace {

// The pointers lead into `texts`, which must stay alive and unchanged until exec has used them.
// The closing null marks the end of the array for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    for (const std::string& change : changes) {
        // "A=b" gives the name "A". A bare "A" gives itself, so it only removes the entry.
        // Matching on the name with its '=' keeps a change to "PATH" from touching "PATHS".
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name + '='); });
        if (name != change)
            entries.push_back(change);
    }
    return entries;
}

/// Takes from this process and whatever it runs the capabilities that let root pass over the modes of files. Root
/// keeps its identity, so the files that it owns stay its own, and it may still enter a home that only root may enter.
bool DropCapabilitiesOverModes() {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> sets{};
    if (syscall(SYS_capget, &header, sets.data()) != 0)
        return false;
    // A program that root runs is given the bounding set and the inheritable one, so both lose them.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
            return false;
        // Only the inheritable bits change here. The sets in force now stay until exec works out
        // new ones.
        sets[CAP_TO_INDEX(capability)].inheritable &= ~CAP_TO_MASK(capability);
    }
    return syscall(SYS_capset, &header, sets.data()) == 0;
}

std::vector<std::string> ServerCommand(const std::filesystem::path& database, std::vector<std::string> options) {
    options.insert(options.begin(), {Program("dravik-server"), "--db", database.string()});
    return options;
}

std::mutex g_FaultMutex;
std::function<void(const std::string&)> g_FaultHandler = [](const std::string& fault) {
    fmt::print(stderr, "{}\n", fault);
};

// The handler runs with the mutex held, so it must neither raise a fault itself nor call
// `SetFaultHandler`; the mutex is not recursive.
void Fault(const std::string& fault) {
    const std::scoped_lock lock(g_FaultMutex);
    g_FaultHandler(fault);
}

/// The first line of each report of the sanitizers that the project builds with.
bool BeginsAReport(std::string_view line) {
    constexpr std::string_view kMarks[]{"ERROR: AddressSanitizer", "LeakSanitizer", "ThreadSanitizer",
                                        "runtime error:"};
    return std::ranges::any_of(kMarks, [&](std::string_view mark) { return line.find(mark) != line.npos; });
}

/// Waits for the process to end, within the time given; its status, or none when the time ran out.
std::optional<int> AwaitEnd(pid_t id, std::chrono::milliseconds patience) {
    const Engine::Descriptor handle(static_cast<int>(syscall(SYS_pidfd_open, id, 0)));
    const auto end = std::chrono::steady_clock::now() + patience;
    for (int status = 0;;) {
        // Asking before looking at the clock finds a process that has already ended even when no
        // time is left. An interrupted call is simply repeated.
        const pid_t ended = waitpid(id, &status, WNOHANG);
        if (ended == id || (ended < 0 && errno != EINTR))
            return status;
        // The time left is worked out anew on each pass, so early wake-ups do not lengthen the
        // wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return std::nullopt;
        // The handle is readable once the process has ended; a kernel without it is asked again now and then.
        pollfd ending{.fd = handle.Number(), .events = POLLIN, .revents = 0};
        if (handle.Number() < 0 || poll(&ending, 1, static_cast<int>(left.count())) < 0)
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
}

} // namespace

void SetFaultHandler(std::function<void(const std::string& fault)> handler) {
    const std::scoped_lock lock(g_FaultMutex);
    g_FaultHandler = std::move(handler);
}

std::string Program(std::string_view name) {
    // Starting from this executable's own path makes the result independent of the working
    // directory: run from /build/bin/tests, "dravik-server" becomes /build/bin/dravik-server.
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> environment, bool isBoundByModes)
    : m_Name(std::filesystem::path(command.at(0)).filename()) {
    // The strings and pointer arrays are made before the fork. In the child of a process with
    // several threads, allocating could hang on a lock that another thread held.
    environment = EnvironmentWith(environment);
    const std::vector<char*> arguments = Pointers(command), variables = Pointers(environment);
    int ends[2], wake[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile; a stray copy of the
    // write end would hold back the end of file. The copies that dup2 makes for the child lack the
    // flag and survive exec.
    if (pipe2(ends, O_CLOEXEC) != 0 || pipe2(wake, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    m_Output = Engine::Descriptor(ends[0]);
    // Kept in a local, not a member: the reader sees the end of file only once no process holds
    // the write end, this one included.
    const Engine::Descriptor input(ends[1]);
    m_Wake = Engine::Descriptor(wake[0]);
    m_Waker = Engine::Descriptor(wake[1]);

    m_Id = fork();
    if (m_Id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (m_Id == 0) {
        // Linux ties this signal to the thread that forked, so that thread has to outlive the
        // program.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(input.Number(), STDOUT_FILENO);
        dup2(input.Number(), STDERR_FILENO);
        if (isBoundByModes && geteuid() == 0 && !DropCapabilitiesOverModes())
            _exit(126);
        execvpe(arguments[0], arguments.data(), variables.data());
        // `_exit` skips the exit handlers and the buffered output copied from the parent. As in a
        // shell, 127 stands for a program that could not be run.
        _exit(127);
    }
    m_Reader = std::jthread([this] { Drain(); });
}

// Runs on the reader thread until the output ends, reading fails or `Reap` wakes it. It cuts the
// bytes into lines; what follows the last newline waits in `partial` for the next read.
void ChildProcess::Drain() {
    // What the program has yet to read is bounded; a program that floods its output loses its oldest lines.
    constexpr std::size_t kMostKept = 16 << 20, kMostReported = 256 << 10;
    std::string partial;
    bool isReporting = false;
    const auto take = [&](std::string line) {
        const std::scoped_lock lock(m_Mutex);
        // Once a mark is seen, every later line belongs to the report. The size is tested before
        // adding, so the text can pass 256 KiB by one line.
        isReporting = isReporting || BeginsAReport(line);
        if (isReporting && m_Reports.size() < kMostReported)
            m_Reports += line + '\n';
        m_Bytes += line.size();
        m_Lines.push_back(std::move(line));
        // Drops lines from the front until at most 16 MiB remain. `m_Bytes` counts the text
        // without newlines, so each removal from the queue must subtract the same size.
        for (; m_Bytes > kMostKept; m_Lines.pop_front())
            m_Bytes -= m_Lines.front().size();
        m_Changed.notify_all();
    };
    std::array<char, 4096> bytes{};
    for (;;) {
        std::array<pollfd, 2> ready{{{.fd = m_Output.Number(), .events = POLLIN, .revents = 0},
                                     {.fd = m_Wake.Number(), .events = POLLIN, .revents = 0}}};
        if (poll(ready.data(), ready.size(), -1) < 0 && errno == EINTR)
            continue;
        // Tested before the output, so that a descendant that keeps writing cannot hold the reader
        // in the loop.
        if (ready[1].revents != 0)
            break;
        const ssize_t count = read(m_Output.Number(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        partial.append(bytes.data(), static_cast<std::size_t>(count));
        // With "ab\ncd" in hand, "ab" is taken and "cd" stays for the next read.
        for (std::size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
            take(partial.substr(0, end));
    }
    // Output that ends without a newline still counts as a line.
    if (!partial.empty())
        take(partial);
    const std::scoped_lock lock(m_Mutex);
    m_IsDrained = true;
    m_Changed.notify_all();
}

std::chrono::nanoseconds ChildProcess::ProcessorTime() const {
    clockid_t clock = 0;
    timespec time{};
    // The id must be tested first, since 0 would select the clock of the calling process.
    if (m_Id == 0 || clock_getcpuclockid(m_Id, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("The program has ended.");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::int64_t ChildProcess::Resident() const {
    std::ifstream status(fmt::format("/proc/{}/status", m_Id));
    // An ended process that is not yet reaped has no such line, so the loop runs out and the throw
    // follows. For "VmRSS: 5120 kB", `stoll` skips the blanks, stops at the unit and gives 5120.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6));
    throw std::runtime_error("The program has ended.");
}

// Finds the sanitizer by its shared runtime among the mapped files, such as "/usr/lib/libasan.so".
std::optional<std::string> ChildProcess::SanitizingAllocator() const {
    std::ifstream maps(fmt::format("/proc/{}/maps", m_Id));
    for (std::string line; std::getline(maps, line);)
        for (const std::string_view sanitizer : {"asan", "tsan"})
            if (line.find(fmt::format("/lib{}.so", sanitizer)) != std::string::npos)
                return std::string(sanitizer);
    return std::nullopt;
}

std::optional<std::string> ChildProcess::ReadLine() {
    std::unique_lock lock(m_Mutex);
    // Lines still queued are handed out even after the reader is done; none is returned only when
    // both the queue is empty and the output has ended.
    m_Changed.wait(lock, [&] { return !m_Lines.empty() || m_IsDrained; });
    if (m_Lines.empty())
        return std::nullopt;
    std::string line = std::move(m_Lines.front());
    m_Lines.pop_front();
    m_Bytes -= line.size();
    return line;
}

bool ChildProcess::AwaitLine(std::string_view text, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    std::unique_lock lock(m_Mutex);
    for (;;) {
        // Lines passed over are consumed along with the match, so neither `ReadLine` nor the
        // ending's output shows them again.
        for (; !m_Lines.empty(); m_Lines.pop_front()) {
            m_Bytes -= m_Lines.front().size();
            if (m_Lines.front().find(text) != std::string::npos) {
                m_Lines.pop_front();
                return true;
            }
        }
        // The queue is empty here, so the last lines have been searched before a drained output
        // counts as failure. The deadline is fixed, and further lines do not extend it.
        if (m_IsDrained || !m_Changed.wait_until(lock, end, [&] { return !m_Lines.empty() || m_IsDrained; }))
            return false;
    }
}

ChildProcess::Ending ChildProcess::Wait() {
    if (m_Id <= 0)
        return {-1, ""};
    {
        // There is no time limit: this lasts until the reader is done, and only then is the
        // process reaped.
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_IsDrained; });
    }
    int status = 0;
    waitpid(m_Id, &status, 0);
    return Reap(status);
}

ChildProcess::Ending ChildProcess::Stop(std::chrono::milliseconds patience) {
    if (m_Id <= 0)
        return {-1, ""};
    kill(m_Id, SIGTERM);
    // A program that was stopped takes the signal only once it goes on.
    kill(m_Id, SIGCONT);
    std::optional<int> status = AwaitEnd(m_Id, patience);
    if (!status) {
        Fault(fmt::format("{} did not end within {} ms of SIGTERM, and was killed.", m_Name, patience.count()));
        kill(m_Id, SIGKILL);
        status = AwaitEnd(m_Id, kPatience).value_or(0);
    }
    return Reap(*status);
}

void ChildProcess::Kill() {
    if (m_Id <= 0)
        return;
    kill(m_Id, SIGKILL);
    Reap(AwaitEnd(m_Id, kPatience).value_or(0));
}

ChildProcess::Ending ChildProcess::Reap(int status) {
    // Cleared first, because the system may give a reaped id to another process. Later calls to
    // `Stop`, as from the destructor, then return at once and signal nobody.
    m_Id = 0;
    {
        // Whatever the program left in the pipe is there by now, unless a program that it started holds it open.
        std::unique_lock lock(m_Mutex);
        // After five seconds one byte goes to the wake pipe. The reader looks only for an event
        // there, so the byte's value does not matter.
        if (!m_Changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_IsDrained; }))
            std::ignore = write(m_Waker.Number(), "", 1);
    }
    // Joined outside the lock, since the reader needs the mutex to finish. From here on no other
    // thread adds lines, so they are read without it.
    if (m_Reader.joinable())
        m_Reader.join();
    std::string output;
    for (const std::string& line : m_Lines)
        output += line + '\n';
    m_Lines.clear();
    m_Bytes = 0;
    // Emptied as it is reported, so that a report is raised once.
    if (!m_Reports.empty())
        Fault(fmt::format("{} reported:\n{}", m_Name, std::exchange(m_Reports, "")));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

ServerProcess::ServerProcess(const std::filesystem::path& database, std::vector<std::string> options)
    : ChildProcess(ServerCommand(database, std::move(options))) {
    // Blocks until the server has printed its first line or ended. When the greeting is wrong, the
    // exception makes the base destructor stop the program.
    const std::string greeting = ReadLine().value_or("");
    if (!greeting.starts_with("Listening on "))
        throw std::runtime_error("The server did not start: " + greeting);
    m_Address = greeting.substr(greeting.find("http"));
}

// Runs before the base destructor and stops the server itself, because only here is the exit code
// judged. A server that was already stopped, killed or waited for has no id left and is not judged
// again.
ServerProcess::~ServerProcess() {
    if (Id() <= 0)
        return;
    const Ending ending = Stop();
    if (ending.exitCode != 0)
        Fault(fmt::format("{} ended with code {} on SIGTERM:\n{}", Name(), ending.exitCode, ending.output));
}

} // namespace KVB::Dravik::Harness
