/*
 * Checks that cases run apart leave the shared content alone, that scratch content lands in the
 * data folder, and that a watch names each changed path once. The first test starts the whole test
 * program as a child and watches the real content meanwhile; the others work within their own
 * process.
 */
#include "support/Isolation.h"
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"
#include "support/ShellStage.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace Stage;
using KVB::Dravik::Harness::ChildProcess, KVB::Dravik::Harness::Program;
using testing::HasSubstr;

TEST(Isolation, CasesThatLeaveTheRootBehindPassTogetherAndLeaveTheContentAlone) {
    const fs::path content = fs::canonical(Paths::Content());
    Isolation::Watch watch(std::span(&content, 1));
    // The filter has patterns and selects several cases, which is what makes the child give each
    // its own process. The fixed seed keeps the shuffled order the same each time.
    ChildProcess run({Program("dravik-tests"),
                      "--gtest_filter=Turn.ThePhaseTimerCountsWholeSecondsFromTheFirstStart:"
                      "Flow.*:Start.*",
                      "--gtest_shuffle", "--gtest_random_seed=7"});
    const ChildProcess::Ending ending = run.Wait();
    EXPECT_EQ(ending.exitCode, 0) << ending.output;
    EXPECT_THAT(ending.output, HasSubstr("each in a process of its own"));
    EXPECT_THAT(watch.Changes(), testing::IsEmpty());
}

TEST(Isolation, ScratchContentStaysInTheDataFolderThoughTheRealContentWasAskedForFirst) {
    // Both paths have to be read before UseScratchContent, after which Paths gives the scratch
    // folders.
    const fs::path real = Paths::Content(), baked = Paths::Baked();
    UseScratchContent();
    AddScene("Board");
    AddTone("Music/Board", 440);
    EXPECT_TRUE(fs::exists(Paths::Data() / "home/content/scenes/Board.json"));
    EXPECT_TRUE(fs::exists(Paths::Data() / "home/baked/sound/Music/Board.ogg"));
    EXPECT_FALSE(fs::exists(real / "scenes/Board.json"));
    EXPECT_EQ(Paths::Baked(), Paths::Data() / "home/baked");
    EXPECT_NE(fs::canonical(baked), fs::canonical(Paths::Baked()));
}

TEST(Isolation, AWatchNamesWhatWasAddedChangedOrRemovedOnce) {
    const KVB::Dravik::Harness::TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
    fs::create_directory(folder / "scenes");
    for (const char* name : {"scenes/Kept.json", "scenes/Edited.json", "scenes/Gone.json"})
        std::ofstream(folder / name) << "{}";
    Isolation::Watch watch(std::span(&folder, 1));
    EXPECT_THAT(watch.Changes(), testing::IsEmpty());

    // Each stream is a temporary that closes at the end of its statement, so its events are queued
    // before Changes reads them.
    std::ofstream(folder / "scenes/Edited.json", std::ios::app) << " ";
    fs::remove(folder / "scenes/Gone.json");
    std::ofstream(folder / "New.json") << "{}";
    EXPECT_THAT(watch.Changes(), testing::UnorderedElementsAre(folder / "scenes/Edited.json",
                                                               folder / "scenes/Gone.json", folder / "New.json"));
    // Reading the changes used them up.
    EXPECT_THAT(watch.Changes(), testing::IsEmpty());
}

} // namespace
