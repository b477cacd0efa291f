#include "support/Isolation.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"
#include "support/ShellStage.h"

namespace {

namespace fs = std::filesystem;
using namespace Stage;
using KVB::Dravik::Harness::ChildProcess, KVB::Dravik::Harness::Program;
using testing::HasSubstr;

TEST(Isolation, CasesThatLeaveTheRootBehindPassTogetherAndLeaveTheContentAlone) {
    const fs::path scenes = fs::canonical(Paths::Content() / "scenes");
    const Isolation::Survey before(std::span(&scenes, 1));
    ChildProcess run({Program("dravik-tests"),
                      "--gtest_filter=Turn.ThePhaseTimerCountsWholeSecondsFromTheFirstStart:"
                      "Flow.*:Start.*",
                      "--gtest_shuffle", "--gtest_random_seed=7"});
    const ChildProcess::Ending ending = run.Wait();
    EXPECT_EQ(ending.exitCode, 0) << ending.output;
    EXPECT_THAT(ending.output, HasSubstr("each in a process of its own"));
    EXPECT_THAT(Isolation::Survey(std::span(&scenes, 1)).ChangesSince(before), testing::IsEmpty());
}

TEST(Isolation, ScratchContentStaysInTheDataFolderThoughTheRealContentWasAskedForFirst) {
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

TEST(Isolation, ASurveyNamesWhatWasAddedChangedOrRemoved) {
    const KVB::Dravik::Harness::TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
    fs::create_directory(folder / "scenes");
    for (const char* name : {"scenes/Kept.json", "scenes/Edited.json", "scenes/Gone.json"})
        Engine::ReplaceFile(folder / name, "{}", Engine::Sync::Skip);
    const Isolation::Survey before(std::span(&folder, 1));
    EXPECT_THAT(Isolation::Survey(std::span(&folder, 1)).ChangesSince(before), testing::IsEmpty());

    fs::last_write_time(folder / "scenes/Edited.json", fs::file_time_type::clock::now() + std::chrono::seconds(1));
    fs::remove(folder / "scenes/Gone.json");
    Engine::ReplaceFile(folder / "New.json", "{}", Engine::Sync::Skip);
    EXPECT_THAT(Isolation::Survey(std::span(&folder, 1)).ChangesSince(before),
                testing::UnorderedElementsAre(folder / "scenes", folder / "scenes/Edited.json",
                                              folder / "scenes/Gone.json", folder / "New.json"));
}

} // namespace
