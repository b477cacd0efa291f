#include "harness/ChildProcess.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KVB::Dravik::Harness {
namespace {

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
        sets[CAP_TO_INDEX(capability)].inheritable &= ~CAP_TO_MASK(capability);
    }
    return syscall(SYS_capset, &header, sets.data()) == 0;
}

std::vector<std::string> ServerCommand(const std::filesystem::path& database, std::vector<std::string> options) {
    options.insert(options.begin(), {Program("dravik-server"), "--db", database.string()});
    return options;
}

} // namespace

std::string Program(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> environment,
                           bool isBoundByModes) {
    environment = EnvironmentWith(environment);
    const std::vector<char*> arguments = Pointers(command), variables = Pointers(environment);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    m_Output = Engine::Descriptor(ends[0]);
    const Engine::Descriptor input(ends[1]);

    m_Id = fork();
    if (m_Id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (m_Id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(input.Number(), STDOUT_FILENO);
        dup2(input.Number(), STDERR_FILENO);
        if (isBoundByModes && geteuid() == 0 && !DropCapabilitiesOverModes())
            _exit(126);
        execvpe(arguments[0], arguments.data(), variables.data());
        _exit(127);
    }
}

std::chrono::nanoseconds ChildProcess::ProcessorTime() const {
    clockid_t clock = 0;
    timespec time{};
    if (m_Id == 0 || clock_getcpuclockid(m_Id, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("The program has ended.");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::int64_t ChildProcess::Resident() const {
    std::ifstream status(fmt::format("/proc/{}/status", m_Id));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6));
    throw std::runtime_error("The program has ended.");
}

std::optional<std::string> ChildProcess::ReadLine() {
    std::string line;
    for (char letter; read(m_Output.Number(), &letter, 1) == 1; line += letter)
        if (letter == '\n')
            return line;
    return line.empty() ? std::nullopt : std::optional(line);
}

ChildProcess::Ending ChildProcess::Wait() {
    std::string output;
    while (const std::optional<std::string> line = ReadLine())
        output += *line + '\n';
    int status = 0;
    waitpid(std::exchange(m_Id, 0), &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

void ChildProcess::Kill() {
    if (m_Id <= 0)
        return;
    kill(m_Id, SIGKILL);
    waitpid(std::exchange(m_Id, 0), nullptr, 0);
}

ServerProcess::ServerProcess(const std::filesystem::path& database, std::vector<std::string> options)
    : ChildProcess(ServerCommand(database, std::move(options))) {
    const std::string greeting = ReadLine().value_or("");
    if (!greeting.starts_with("Listening on "))
        throw std::runtime_error("The server did not start: " + greeting);
    m_Address = greeting.substr(greeting.find("http"));
}

} // namespace KVB::Dravik::Harness
