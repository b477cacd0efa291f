/*
 * Installs the build into a scratch prefix with CMake and runs the installed game from an
 * unrelated folder, first whole and then with one of its data folders moved away. Each step builds
 * on the one before, so a failed install ends the test at once.
 */
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"
#include "support/Stage.h"

using namespace Engine;
using KVB::Dravik::Harness::ChildProcess;
using KVB::Dravik::Harness::Program;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

/// Runs a command from another folder than the build's, as a player who installed the game would.
ChildProcess::Ending RunIn(const fs::path& folder, const std::string& command) {
    // `&&` keeps the command from running in the wrong folder if `cd` fails, and `exec` puts it in
    // the shell's place, so that `Wait` deals with the command itself.
    return ChildProcess({"/bin/sh", "-c", "cd '" + folder.string() + "' && exec " + command}).Wait();
}

TEST(Install, GivesAGameThatFindsItsContentFromAnyFolderOrSaysWhereItLookedForIt) {
    const fs::path prefix = Paths::Data() / "prefix", elsewhere = Paths::Data() / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path build = fs::path(Program("dravik")).parent_path();
    const auto [installed, log] =
        RunIn(elsewhere, "cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(installed, 0) << log;
    for (const char* program : {"bin/dravik", "bin/dravik-server"})
        EXPECT_TRUE(fs::is_regular_file(prefix / program)) << program;

    const std::string game = "'" + (prefix / "bin/dravik").string() + "' --headless --frames 30 --data-dir '" +
                             (Paths::Data() / "player").string() + "'";
    const auto [played, output] = RunIn(elsewhere, game);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(output, "");

    for (const char* part : {"content", "baked"}) {
        SCOPED_TRACE(part);
        const fs::path folder = prefix / "share/dravik" / part, away = Paths::Data() / part;
        // Moved rather than deleted, and put back below, so that the second round lacks `baked`
        // alone.
        fs::rename(folder, away);
        const auto [exitCode, message] = RunIn(elsewhere, game);
        EXPECT_NE(exitCode, 0);
        EXPECT_THAT(message, HasSubstr("content is missing: it looked in " + folder.string()));
        fs::rename(away, folder);
    }
}

} // namespace
