#include "engine/platform/PreferenceStore.h"

#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "support/Stage.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Stage;
using testing::ElementsAre;
using testing::HasSubstr;

std::filesystem::path File() {
    return Paths::Data() / "preferences.json";
}

void SaveScore(int score) {
    PreferenceStore store(Paths::Data());
    store.SetInt("Score", score);
    store.Save();
}

TEST(PreferenceStore, KeepsOneValueOfOneKindUnderAKeyBetweenRuns) {
    PreferenceStore store(Paths::Data());
    store.SetString("Count", "replaced");
    store.SetInt("Count", -7);
    store.SetFloat("Volume", 0.6f);
    store.SetFloat("Volume", NAN);
    store.SetString("Name", "Zoë \"\n\xFF");
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    store.Save();

    const PreferenceStore next(Paths::Data());
    EXPECT_EQ(next.GetInt("Count"), -7);
    EXPECT_EQ(next.GetString("Count", "absent"), "absent");
    EXPECT_EQ(next.GetFloat("Volume"), 0.6f);
    EXPECT_EQ(next.GetString("Name"), "Zoë \"\n\uFFFD");
    EXPECT_FALSE(next.HasKey("Gone"));
    EXPECT_EQ(DataNode::Load(File())["ints"]["Count"].AsInt(), -7);
}

TEST(PreferenceStore, EndsWithTheLatestOfManyBackgroundSavesAndMakesUpForOneThatFailed) {
    PreferenceStore store(Paths::Data());
    for (int score = 1; score <= 100; ++score) {
        store.SetInt("Score", score);
        store.SaveInBackground();
    }
    EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 100);

    const LogRecorder errors(LogType::Error);
    const std::filesystem::path obstacle = File() += ".tmp";
    std::filesystem::create_directory(obstacle);
    store.SetInt("Score", 101);
    store.SaveInBackground();
    while (errors.lines.empty())
        Step();
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("Could not save")));

    std::filesystem::remove(obstacle);
    store.Save();
    EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 101);
}

TEST(PreferenceStore, SetsADamagedFileAsideAndUsesTheLastGoodCopy) {
    SaveScore(42);
    for (const std::string& damage : {std::string(), std::string(R"({"ints": {"Score": 1)"), std::string("[1]"),
                                      std::string(R"({"ints": {"Score": "1"}})"),
                                      std::string(R"({"ints": {"Score": 99999999999}})"), std::string(200000, '[')}) {
        ReplaceFile(File(), damage);
        const LogRecorder warnings(LogType::Warning);
        EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 42);
        EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 42);
        EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("using the last good copy")));
        EXPECT_EQ(ReadWholeFile(File() += ".damaged"), damage);
    }
}

TEST(PreferenceStore, LogsAFullDiskAndSavesOnceThereIsRoom) {
    SaveScore(1);
    PreferenceStore store(Paths::Data());
    store.SetString("Large", std::string(1 << 20, 'x'));

    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{1 << 16, roomy.rlim_max};
    const LogRecorder errors(LogType::Error);
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.Save();
    setrlimit(RLIMIT_FSIZE, &roomy);
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("Could not save")));
    EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 1);

    store.Save();
    EXPECT_TRUE(PreferenceStore(Paths::Data()).HasKey("Large"));
}

TEST(PreferenceStore, IsWholeWheneverTheWriterIsKilled) {
    const auto padding = [](int round) { return std::string(200000, static_cast<char>('a' + round % 26)); };
    const auto saveRound = [&](PreferenceStore& store, int round) {
        store.SetInt("Round", round);
        store.SetString("Padding", padding(round));
        store.Save();
    };
    PreferenceStore store(Paths::Data());
    saveRound(store, 0);

    const LogRecorder warnings(LogType::Warning);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        for (int round = 1; writer == 0; ++round)
            saveRound(store, round);
        usleep(Random().Range(0, 15000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const PreferenceStore survivor(Paths::Data());
        ASSERT_TRUE(survivor.GetString("Padding") == padding(survivor.GetInt("Round")));
    }
    EXPECT_THAT(warnings.lines, testing::IsEmpty());
}

TEST(DataFolderLock, RefusesASecondHolderUntilTheFirstHasGone) {
    const std::filesystem::path folder = Paths::Data() / "new/folder";
    std::optional<DataFolderLock> first(folder);
    EXPECT_THAT([&] { DataFolderLock{folder}; },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    first.reset();
    EXPECT_NO_THROW(DataFolderLock{folder});
}

} // namespace
