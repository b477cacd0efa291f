/*
 * Runs small shell scripts through ChildProcess and checks what it reports as faults and how it
 * reads, stops and kills them. Faults takes over the handler for a while, so that expected faults
 * are collected instead of failing the case.
 */
#include "harness/ChildProcess.h"
#include "support/Bounds.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using KVB::Dravik::Harness::ChildProcess;
using testing::HasSubstr;

/// The faults that the harness finds while it lives, in place of failures of the case.
class Faults {
public:
    // The handler keeps a pointer to this object, so the destructor must put the usual handler
    // back.
    Faults() {
        KVB::Dravik::Harness::SetFaultHandler([this](const std::string& fault) { all.push_back(fault); });
    }
    ~Faults() { Stage::Bounds::FailOnFaultsOfChildren(); }

    std::vector<std::string> all;
};

TEST(ChildProcess, ASanitizersReportInAnyLineOfItsOutputIsAFaultHoweverItEnds) {
    const std::string kReports[]{"==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1",
                                 "==1==ERROR: LeakSanitizer: detected memory leaks",
                                 "WARNING: ThreadSanitizer: data race (pid=1)",
                                 "src/server/Connection.cpp:70:5: runtime error: signed integer overflow"};
    for (const std::string& report : kReports) {
        // Declared outside the program's block, because it must outlive the program, whose
        // destructor may still report a fault.
        const Faults faults;
        {
            // Long after its first line, past more than a pipe holds, and then left to the destructor.
            ChildProcess program({"sh", "-c",
                                  "echo first; head -c 200000 /dev/zero | tr '\\0' x; echo; "
                                  "echo '" +
                                      report + "' >&2; echo '    #0 frame' >&2; exec sleep 60"});
            ASSERT_TRUE(program.AwaitLine("#0 frame"));
        }
        ASSERT_EQ(faults.all.size(), 1u) << report;
        EXPECT_THAT(faults.all[0], HasSubstr(report + "\n    #0 frame"));
    }
    const Faults faults;
    // Has the words of a report but not in the order of one, "runtime error:", so it is no fault.
    EXPECT_EQ(ChildProcess({"sh", "-c", "echo 'an error: runtime'"}).Wait().output, "an error: runtime\n");
    EXPECT_THAT(faults.all, testing::IsEmpty());
}

TEST(ChildProcess, IsAskedToEndAndKilledOnlyWhenItWillNot) {
    const Faults faults;
    ChildProcess stubborn({"sh", "-c", "trap '' TERM; echo ready; while :; do sleep 1; done"});
    ASSERT_EQ(stubborn.ReadLine(), "ready");
    // The script ignores SIGTERM, so it is killed after 200 ms; that gives an exit code of -1 and
    // one fault.
    EXPECT_EQ(stubborn.Stop(200ms).exitCode, -1);
    ASSERT_EQ(faults.all.size(), 1u);
    EXPECT_THAT(faults.all[0], HasSubstr("did not end within 200 ms of SIGTERM"));

    ChildProcess tidy({"sh", "-c", "trap 'echo tidied; exit 3' TERM; echo ready; while :; do sleep 1; done"});
    ASSERT_EQ(tidy.ReadLine(), "ready");
    // A stopped process acts on SIGTERM only once it is continued, so Stop has to do that as well.
    kill(tidy.Id(), SIGSTOP);
    const ChildProcess::Ending ending = tidy.Stop();
    EXPECT_EQ(ending.exitCode, 3) << "a stopped program is let go on, to take the signal";
    EXPECT_EQ(ending.output, "tidied\n");
    EXPECT_EQ(faults.all.size(), 1u);
}

TEST(ChildProcess, AwaitsALineWithinItsTime) {
    ChildProcess program({"sh", "-c", "echo one; echo two; echo three; exec sleep 60"});
    EXPECT_TRUE(program.AwaitLine("two"));
    // Waiting for "two" has used up the lines before it too, so "three" is next.
    EXPECT_EQ(program.ReadLine(), "three");
    EXPECT_FALSE(program.AwaitLine("four", 50ms));
    program.Kill();
    EXPECT_FALSE(program.AwaitLine("four"));
}

} // namespace
