/*
 * Saves preferences, disturbs the files or the process, and opens a new store on the same folder
 * to see what survived. The store writes a draft beside its file, keeps a last good copy, and
 * moves a damaged file aside, and the tests reach these neighbours by adding a suffix to the path
 * from File. Content that is damaged is replaced by the good copy, whereas a file that cannot be
 * read at all stops the store. The later tests cover the lock on the data folder and the access
 * modes of what is written into it.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "support/Stage.h"

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Stage;
using testing::ElementsAre;
using testing::HasSubstr;

std::filesystem::path File() {
    // Returns a new path with each call, so `File() += ".tmp"` names a neighbour and changes
    // nothing else.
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
    // Replaces the string of the same key, so reading it as a string later gives the default.
    store.SetInt("Count", -7);
    store.SetFloat("Volume", 0.6f);
    // NAN is not stored, and the earlier 0.6 remains.
    store.SetFloat("Volume", NAN);
    // The last byte is not valid UTF-8 and is read back as the replacement character.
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
    // Opened without a wait while the first store still lives, and it must already see the last of
    // the hundred saves.
    EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 100);

    const LogRecorder errors(LogType::Error);
    const std::filesystem::path obstacle = File() += ".tmp";
    // A directory in the place of the draft makes the save fail.
    std::filesystem::create_directory(obstacle);
    store.SetInt("Score", 101);
    store.SaveInBackground();
    // The failure is found in the background and shows up in the log some steps later. Without an
    // error this loop would not end.
    while (errors.lines.empty())
        Step();
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("Could not save")));

    std::filesystem::remove(obstacle);
    // Nothing was set since the failed save, so this writes 101 only if the failure left the
    // change marked as unsaved.
    store.Save();
    EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 101);
}

TEST(PreferenceStore, SetsADamagedFileAsideAndUsesTheLastGoodCopy) {
    SaveScore(42);
    // An empty file, a cut one, a list at the top, a string for a number, a number beyond 32 bits,
    // and nesting deep enough to exhaust a parser that recurses without a limit.
    for (const std::string& damage : {std::string(), std::string(R"({"ints": {"Score": 1)"), std::string("[1]"),
                                      std::string(R"({"ints": {"Score": "1"}})"),
                                      std::string(R"({"ints": {"Score": 99999999999}})"), std::string(200000, '[')}) {
        ReplaceFile(File(), damage);
        const LogRecorder warnings(LogType::Warning);
        EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 42);
        // The first opening has already set the damage aside, so this one succeeds without a
        // second warning.
        EXPECT_EQ(PreferenceStore(Paths::Data()).GetInt("Score"), 42);
        EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("using the last good copy")));
        EXPECT_EQ(ReadWholeFile(File() += ".damaged"), damage);
    }
}

TEST(PreferenceStore, StopsAtAFileThatCannotBeReadAndLeavesItBe) {
    namespace fs = std::filesystem;
    // The good copy counts too: a link to nowhere in its place stops the store even though the
    // main file is fine.
    const fs::path goodCopy = File() += ".good";
    const struct {
        fs::path file;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {File(), [](const fs::path& file) { fs::create_directory(file); }},
        {File(), [](const fs::path& file) { fs::create_symlink(file, file); }},
        {goodCopy, [](const fs::path& file) { fs::create_symlink("elsewhere", file); }},
    };
    for (const auto& [file, spoil] : cases) {
        SaveScore(42);
        fs::remove(file);
        spoil(file);
        EXPECT_THROW(PreferenceStore{Paths::Data()}, UnreadableFile) << file;
        // The link test must come first, because is_directory follows links and would throw on the
        // one that points to itself.
        EXPECT_TRUE(fs::is_symlink(file) || fs::is_directory(file));
        EXPECT_FALSE(fs::exists(File() += ".damaged"));
        // Clears the way for SaveScore in the next round.
        fs::remove(file);
    }
}

TEST(PreferenceStore, LogsAFullDiskAndSavesOnceThereIsRoom) {
    SaveScore(1);
    PreferenceStore store(Paths::Data());
    store.SetString("Large", std::string(1 << 20, 'x'));

    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Caps files at 64 KiB, which the value of 1 MiB exceeds. The hard limit stays as it was,
    // since an ordinary process could not raise it again.
    const rlimit full{1 << 16, roomy.rlim_max};
    const LogRecorder errors(LogType::Error);
    // Writing past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write return an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.Save();
    // The limit holds for the whole process, so it is lifted before anything else is written.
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
    // Leaves a complete file even if the first writer is killed before it has saved once.
    saveRound(store, 0);

    const LogRecorder warnings(LogType::Warning);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The condition holds in the child alone, which saves until it is killed and so never
        // reaches the code below.
        for (int round = 1; writer == 0; ++round)
            saveRound(store, round);
        usleep(Random().Range(0, 15000));
        kill(writer, SIGKILL);
        // Once the writer has been waited for, nothing changes the files while they are read.
        waitpid(writer, nullptr, 0);

        const PreferenceStore survivor(Paths::Data());
        // The letter follows from the round, 'b' for round 1 or 27, so a mix of two saves shows.
        // Comparing inside ASSERT_TRUE keeps 200000 characters out of the failure message.
        ASSERT_TRUE(survivor.GetString("Padding") == padding(survivor.GetInt("Round")));
    }
    // A warning would mean that the main file was damaged and the good copy had stepped in.
    EXPECT_THAT(warnings.lines, testing::IsEmpty());
}

TEST(DataFolderLock, RefusesASecondHolderUntilTheFirstHasGone) {
    const std::filesystem::path folder = Paths::Data() / "new/folder";
    // Neither level of the path exists yet; the lock creates both.
    std::optional<DataFolderLock> first(folder);
    EXPECT_THAT([&] { DataFolderLock{folder}; },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    first.reset();
    EXPECT_NO_THROW(DataFolderLock{folder});
}

TEST(DataFolderLock, RefusesAFolderThatCannotBeOpenedOrMade) {
    const std::filesystem::path aFile = Paths::Data() / "file", aLink = Paths::Data() / "link";
    ReplaceFile(aFile, "");
    std::filesystem::create_symlink("nowhere", aLink);
    for (const std::filesystem::path& folder : {aFile, aLink})
        EXPECT_THROW(DataFolderLock{folder}, UnreadableFile) << folder;
    try {
        // The parent is a plain file, so making the folder fails. That has to be reported as a
        // system error with its reason, not as an unreadable file.
        DataFolderLock{aFile / "dravik"};
        ADD_FAILURE() << "a folder that cannot be made was taken";
    } catch (const UnreadableFile&) {
        ADD_FAILURE() << "a folder that is not there was taken for one that cannot be read";
    } catch (const std::system_error& failure) {
        EXPECT_STREQ(failure.what(),
                     ("Cannot create the data folder " + (aFile / "dravik").string() + ": Not a directory").c_str());
    }
}

TEST(DataFolder, IsTheOwnersAloneWhateverTheUmaskOrAnOldDraft) {
    namespace fs = std::filesystem;
    const auto modeOf = [](const fs::path& path) {
        struct stat status {};
        lstat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    // With an empty umask no permission bit is withheld, so tight modes can come just from the
    // code under test.
    const mode_t usual = umask(0);
    const fs::path folder = Paths::Data() / "new", opened = Paths::Data() / "opened";
    fs::create_directory(opened);
    chmod(opened.c_str(), 0755);
    {
        const DataFolderLock created(folder), taken(opened);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(opened), 0700u);
    }
    // Opened up again to see that a store tightens the folder without the lock.
    chmod(folder.c_str(), 0755);
    PreferenceStore store(folder);
    store.SetInt("Score", 1);
    store.Save();
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "preferences.json"), 0600u);

    // Drafts that a run of another user, or an older version, left behind.
    const fs::path file = folder / "identity.json", draft = folder / "identity.json.tmp", outside = Paths::Data() / "x";
    ReplaceFile(outside, "untouched");
    for (const auto& leave : std::vector<std::function<void()>>{
             [&] { std::ofstream(draft) << "stale"; },
             [&] { fs::create_symlink(outside, draft); },
         }) {
        leave();
        // Follows the link in the second round and so changes the file outside. In the first it
        // gives the stale draft a mode that must not pass to the new file.
        chmod(draft.c_str(), 0666);
        ReplaceFile(file, "{}");
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(ReadWholeFile(file), "{}");
        // A write through the link would have replaced this text.
        EXPECT_EQ(ReadWholeFile(outside), "untouched");
        // Looks at the link itself; following it would report on its target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(draft)));
    }
    umask(usual);
}

} // namespace
