/*
 * Runs the selected cases one by one, each in a fresh copy of this program, and watches folders
 * for writes by a case. CasesToRunApart lists the cases through a child process and answers with
 * none where this process is to run its selection itself. RunApart then forks and executes this
 * same program once for each name, reads back how it ended and what it reported, and prints one
 * summary. The child knows its role by an extra argument, which ExitCode uses to tell a case that
 * was passed over from one that passed. TreeGuard reads its Watch at both ends of a case, so that
 * a change falls to the case that made it.
 */
#include "support/Isolation.h"

#include "engine/core/DataNode.h"
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"
#include "support/Reports.h"

#include <fmt/format.h>

#include <csignal>
#include <random>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Stage::Isolation {
namespace {

constexpr std::string_view kCaseForAParent = "--one-case-for-a-parent";

/// The cases that the flags select, as gtest lists them. The listing keeps the cases that gtest would pass over, which
/// the child for each then says of itself.
std::vector<std::string> SelectedCases(const std::vector<std::string>& command) {
    // The listing goes through a file in a folder of its own, so what the child prints can't get
    // mixed into the names.
    const KVB::Dravik::Harness::TemporaryFolder folder;
    const fs::path list = folder.Path() / "cases.json";
    std::vector<std::string> listing = command;
    // These flags come after those of the run, and gtest takes the last value of a flag, so a
    // report that the run asked for isn't overwritten by the listing. The listing flag also keeps
    // the child from listing in turn, as CasesToRunApart returns early on it.
    listing.insert(listing.end(), {"--gtest_list_tests", "--gtest_output=json:" + list.string()});
    KVB::Dravik::Harness::ChildProcess(listing).Wait();

    std::vector<std::string> cases;
    for (const Engine::DataNode& suite : Engine::DataNode::Load(list)["testsuites"].Items())
        for (const Engine::DataNode& test : suite["testsuite"].Items())
            cases.push_back(suite["name"].AsString() + '.' + test["name"].AsString());
    return cases;
}

/// How a case's process ended.
struct Ending {
    // EXIT_FAILURE stands here for a process that a signal ended, as it has no exit code of its
    // own.
    int exitCode;
    /// Why it failed, if it did.
    std::string failure;
};

/// Runs the case as `command` with a filter for it alone, on this process's output, and a report of its own if one is
/// asked for.
Ending RunCase(std::vector<std::string> command, const std::string& name, const std::optional<ReportFile>& report) {
    // The filter follows the run's own, so it wins over it. The name holds no pattern, which makes
    // the child run the case itself.
    command.insert(command.end(), {"--gtest_filter=" + name, std::string(kCaseForAParent)});
    if (report)
        command.push_back(fmt::format("--gtest_output={}:{}", report->format, report->path.string()));
    // The pointers lead into the strings of `command`, which must not change from here until
    // execv. The list ends with a null pointer, as execv requires.
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    // Parent and child write to the same output. What the parent still holds in its buffer has to
    // go out first, or it would appear after the child's lines.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        // The setting outlasts execv, so a case that hangs is killed along with its runner rather
        // than left behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execv("/proc/self/exe", arguments.data());
        // Reached only if execv failed. _exit leaves without the parent's exit handlers and
        // without flushing the copied buffers a second time; the parent then reports code 127.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        // Code 0 and kRanNothing both leave the reason empty, so a case that was passed over
        // doesn't count as failed in the report.
        return {code, code == 0 || code == kRanNothing ? "" : fmt::format("Its process exited with code {}.", code)};
    }
    const std::string signal = fmt::format("signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    // A process that a signal ended couldn't print its own result, so the parent prints the line
    // for it, such as "ended by signal 11 (Segmentation fault)".
    fmt::print("[  FAILED  ] {} ended by {}\n", name, signal);
    return {EXIT_FAILURE, fmt::format("Its process ended by {}.", signal)};
}

std::string Cases(std::size_t count) {
    return fmt::format("{} {}", count, count == 1 ? "test" : "tests");
}

/// Prints what the usual printer says of each case, and nothing of the run around it.
class CasePrinter final : public testing::EmptyTestEventListener {
public:
    explicit CasePrinter(testing::TestEventListener* printer) : m_Printer(printer) {}

    void OnTestStart(const testing::TestInfo& info) override { m_Printer->OnTestStart(info); }
    void OnTestPartResult(const testing::TestPartResult& result) override { m_Printer->OnTestPartResult(result); }
    void OnTestEnd(const testing::TestInfo& info) override { m_Printer->OnTestEnd(info); }

private:
    // Owned here, because gtest gives up the printer when PrintCasesOnly releases it. gtest in
    // turn owns this listener once it is appended.
    std::unique_ptr<testing::TestEventListener> m_Printer;
};

} // namespace

// Nonblocking, because Changes reads until nothing is left and would otherwise wait there for the
// next change. Closing on exec keeps the descriptor out of the processes that a case starts.
Watch::Watch(std::span<const fs::path> folders) : m_Events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (!m_Events)
        throw std::system_error(errno, std::generic_category(), "inotify_init1");
    const auto watch = [this](const fs::path& folder) {
        constexpr std::uint32_t kChanges = IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_DELETE_SELF |
                                           IN_MODIFY | IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO;
        if (const int number = inotify_add_watch(m_Events.Number(), folder.c_str(), kChanges); number >= 0)
            m_Folders.emplace(number, folder);
        else
            throw std::system_error(errno, std::generic_category(), "Cannot watch " + folder.string());
    };
    for (const fs::path& folder : folders) {
        watch(folder);
        // inotify watches a single folder, not what lies below it, so each subfolder gets a watch
        // of its own.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_directory())
                watch(entry.path());
    }
}

std::vector<fs::path> Watch::Changes() {
    std::vector<fs::path> changes;
    // The kernel fills the buffer with whole events, which are read in place, hence the alignment.
    alignas(inotify_event) char buffer[16 * 1024];
    for (ssize_t size; (size = read(m_Events.Number(), buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < size;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(buffer + at);
            // An event is a header of 16 bytes and a padded name of `len` bytes: "New.json" takes
            // 16 with its padding, so the next event starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            if (const auto folder = m_Folders.find(event.wd); folder != m_Folders.end()) {
                // An event without a name is about the watched folder itself.
                const fs::path path = event.len ? folder->second / event.name : folder->second;
                // One write gives several events, such as a change and a close, but its path is
                // listed once.
                if (std::ranges::find(changes, path) == changes.end())
                    changes.push_back(path);
            }
        }
    return changes;
}

TreeGuard::TreeGuard()
    : m_Watch([] {
          // Resolved paths stay valid when a case later points Paths elsewhere. A folder that
          // doesn't exist is left out, as Watch would throw on it.
          std::vector<fs::path> folders;
          for (const fs::path& folder : {Engine::Paths::Content(), Engine::Paths::Baked()}) {
              std::error_code error;
              if (fs::path real = fs::canonical(folder, error); !error)
                  folders.push_back(std::move(real));
          }
          return folders;
      }()) {}

void TreeGuard::OnTestStart(const testing::TestInfo& /*info*/) {
    // Drops what changed before this case, so that it isn't blamed for it.
    m_Watch.Changes();
}

void TreeGuard::OnTestEnd(const testing::TestInfo& /*info*/) {
    const std::vector<fs::path> changes = m_Watch.Changes();
    if (changes.empty())
        return;
    std::string list;
    for (const fs::path& path : changes)
        list += (list.empty() ? "" : ", ") + path.string();
    ADD_FAILURE() << "This case wrote into the program's own files, where no case may write: " << list
                  << ". Content of its own belongs in its data folder (Stage::UseScratchContent).";
}

std::optional<std::vector<std::string>> CasesToRunApart(const std::vector<std::string>& command) {
    // A filter without patterns names one case, as ctest gives it, and needs no listing.
    const std::string filter = GTEST_FLAG_GET(filter);
    if (GTEST_FLAG_GET(list_tests) || IsCaseForAParent(command) || filter.find_first_of("*?:-") == std::string::npos)
        return std::nullopt;
    std::vector<std::string> cases = SelectedCases(command);
    if (cases.size() <= 1)
        return std::nullopt;
    if (GTEST_FLAG_GET(shuffle)) {
        const int flag = GTEST_FLAG_GET(random_seed);
        // Seed 0 means that none was chosen. The remainder is 0 to 99998, so the seed is 1 to
        // 99999, and it is printed so that the same order can be asked for again.
        const unsigned seed = flag ? static_cast<unsigned>(flag) : std::random_device()() % 99999 + 1;
        fmt::print("Note: Randomizing tests' orders with a seed of {} .\n", seed);
        std::ranges::shuffle(cases, std::mt19937(seed));
    }
    return cases;
}

int RunApart(const std::vector<std::string>& command, const std::vector<std::string>& cases) {
    // Each child runs its one case, whatever share of the cases this process was given.
    unsetenv("GTEST_SHARD_INDEX");
    unsetenv("GTEST_TOTAL_SHARDS");
    fmt::print("[==========] Running {}, each in a process of its own.\n", Cases(cases.size()));
    const auto start = std::chrono::steady_clock::now();
    const auto calendarStart = std::chrono::system_clock::now();
    // Each case writes a report of its own, and the whole one is made of them.
    const std::optional<ReportFile> report = RequestedReport();
    const KVB::Dravik::Harness::TemporaryFolder parts;
    std::vector<CaseReport> reports;
    std::size_t ran = 0;
    std::vector<std::string> failed;
    for (const std::string& name : cases) {
        std::optional<ReportFile> part = report;
        // Numbered by the reports so far: 0.xml, 1.xml and so on, as names of cases can hold a
        // slash.
        if (part)
            part->path = parts.Path() / fmt::format("{}.{}", reports.size(), part->format);
        const auto [exitCode, failure] = RunCase(command, name, part);
        // Added before the check below, so a disabled case still appears in the merged report
        // though it isn't counted as run.
        if (part)
            reports.push_back({name, Engine::ReadWholeFile(part->path).value_or(""), failure});
        if (exitCode == kRanNothing)
            continue;
        ++ran;
        if (exitCode != 0)
            failed.push_back(name);
        if (!failed.empty() && GTEST_FLAG_GET(fail_fast))
            break;
    }

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (report) {
        std::error_code ignored;
        // A bare file name has no parent path until it is made absolute.
        fs::create_directories(fs::absolute(report->path).parent_path(), ignored);
        Engine::ReplaceFile(report->path, MergedReport(report->format, reports, calendarStart, elapsed));
    }
    fmt::print("[==========] {} ran. ({} ms total)\n", Cases(ran), elapsed.count());
    fmt::print("[  PASSED  ] {}.\n", Cases(ran - failed.size()));
    if (failed.empty())
        return EXIT_SUCCESS;
    fmt::print("[  FAILED  ] {}, listed below:\n", Cases(failed.size()));
    for (const std::string& name : failed)
        fmt::print("[  FAILED  ] {}\n", name);
    fmt::print("\n{:2} FAILED {}\n", failed.size(), failed.size() == 1 ? "TEST" : "TESTS");
    return EXIT_FAILURE;
}

bool IsCaseForAParent(const std::vector<std::string>& command) {
    return std::ranges::find(command, kCaseForAParent) != command.end();
}

int ExitCode(const std::vector<std::string>& command, int result) {
    // A disabled case matches the filter but isn't run, so the count is 0 and the parent gets 77
    // instead of a success.
    const bool ranNothing = testing::UnitTest::GetInstance()->test_to_run_count() == 0;
    return IsCaseForAParent(command) && ranNothing ? kRanNothing : result;
}

void PrintCasesOnly() {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CasePrinter(listeners.Release(listeners.default_result_printer())));
}

} // namespace Stage::Isolation
