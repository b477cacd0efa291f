#include "support/Bounds.h"

#include "engine/core/Log.h"
#include "harness/ChildProcess.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using KVB::Dravik::Harness::ChildProcess, KVB::Dravik::Harness::Program;
using Stage::Bounds::LogBound;
using testing::HasSubstr;

/// Names the case that a process started by the cases below is to run; no other process has these cases at all.
constexpr const char* kChildCase = "DRAVIK_BOUNDS_CHILD_CASE";

/// Logs the same error past the bound; the flood ends by itself, well beyond it.
class FloodsTheLog final : public testing::Test {
    void TestBody() override {
        for (std::size_t logged = 0; logged < 4 * LogBound::kMostBytes; logged += 150)
            Engine::Log::Error("[Flood] the same impossible state again {}", std::string(100, '.'));
    }
};

/// Waits until something ends it.
class WaitsWithoutEnd final : public testing::Test {
    void TestBody() override {
        for (;;)
            std::this_thread::sleep_for(1h);
    }
};

template <class Case>
void RegisterChildCase(const char* name) {
    const char* const wanted = std::getenv(kChildCase);
    if (wanted && std::string_view(wanted) == name)
        testing::RegisterTest("ChildCase", name, nullptr, nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new Case; });
}

const bool kAreChildCasesRegistered = [] {
    RegisterChildCase<FloodsTheLog>("FloodsTheLog");
    RegisterChildCase<WaitsWithoutEnd>("WaitsWithoutEnd");
    return true;
}();

ChildProcess Case(const std::string& name) {
    return ChildProcess({Program("dravik-tests"), "--gtest_filter=ChildCase." + name},
                        {fmt::format("{}={}", kChildCase, name)});
}

TEST(Bounds, ACaseThatFloodsTheLogFailsAtOnceNamingItsLastLine) {
    const ChildProcess::Ending ending = Case("FloodsTheLog").Wait();
    // Only the end of what it wrote is shown, so that a failure floods nothing either.
    const std::string_view end =
        std::string_view(ending.output).substr(std::max<std::size_t>(ending.output.size(), 2000) - 2000);
    EXPECT_EQ(ending.exitCode, EXIT_FAILURE) << end;
    EXPECT_THAT(std::string(end), HasSubstr("logged more than 4 MB of warnings and errors; the last: [Flood]"));
    EXPECT_LT(ending.output.size(), 2 * LogBound::kMostBytes);
}

TEST(Bounds, ACaseEndsWithTheProcessThatStartedIt) {
    // A parent that starts the case, says which process it is, and dies without tidying up.
    ChildProcess parent({"sh", "-c",
                         fmt::format("{}=WaitsWithoutEnd '{}' --gtest_filter=ChildCase.WaitsWithoutEnd & echo $!; "
                                     "exec sleep 600",
                                     kChildCase, Program("dravik-tests"))});
    const pid_t orphan = std::stoi(parent.ReadLine().value_or("0"));
    ASSERT_GT(orphan, 0);
    ASSERT_TRUE(parent.AwaitLine("[ RUN      ] ChildCase.WaitsWithoutEnd"));
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, orphan, 0));
    ASSERT_GE(handle, 0);
    parent.Kill();
    pollfd ending{.fd = handle, .events = POLLIN, .revents = 0};
    EXPECT_EQ(poll(&ending, 1, 60'000), 1) << "the case outlived its parent";
    syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0);
    close(handle);
}

} // namespace
