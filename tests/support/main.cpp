/*
 * Starts the test program and decides whether the chosen cases run in this process or apart from
 * it. A process that runs cases itself gets a temporary data folder and a fixed random seed, then
 * shuts the engine down and removes the folder. Setup has to be finished before the cases start,
 * and saving has to come before the removal.
 */
#include "engine/Runtime.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/platform/PreferenceStore.h"
#include "support/Bounds.h"
#include "support/Isolation.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

/// Runs the selected cases in this process, with a data folder of its own.
int RunHere(const std::vector<std::string>& command) {
    std::string folder = std::filesystem::temp_directory_path() / "dravik-test-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so folder holds the real name from here on.
    if (!mkdtemp(folder.data()))
        return EXIT_FAILURE;
    Engine::Paths::SetData(folder);
    // A fixed seed gives each process the same sequence of random numbers.
    Engine::Random() = Engine::RandomSource(1);
    testing::UnitTest::GetInstance()->listeners().Append(new Stage::Isolation::TreeGuard);
    testing::UnitTest::GetInstance()->listeners().Append(new Stage::Bounds::LogBound);
    Stage::Bounds::FailOnFaultsOfChildren();

    const int result = Stage::Isolation::ExitCode(command, RUN_ALL_TESTS());
    Engine::Runtime::Shutdown();
    Engine::Prefs().Save();
    // With an error code the removal does not throw, so a leftover folder cannot change the result
    // of the run.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Stage::Bounds::EndWithParent();
    // Copied before the call below, which removes the flags it knows from argv. The copy keeps the
    // full command line for the decisions that follow.
    const std::vector<std::string> command(argv, argv + argc);
    testing::InitGoogleMock(&argc, argv);
    // This branch does not return: it goes on to RunHere, whereas cases that are to run apart end
    // main with the result of RunApart.
    if (Stage::Isolation::IsCaseForAParent(command))
        Stage::Isolation::PrintCasesOnly();
    else if (const auto cases = Stage::Isolation::CasesToRunApart(command))
        return Stage::Isolation::RunApart(command, *cases);
    return RunHere(command);
}
