/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its output
 * and the files it leaves. `RunGame` serves the tests that use the common data folder; those that
 * spoil, create or copy folders start `ChildProcess` themselves. One test constructs `Application`
 * within the test process instead, since it has to replace the desktop that receives the message.
 */
#include "app/Application.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Bitmap.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"
#include "harness/VirtualDisplay.h"
#include "support/Stage.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;
using namespace KVB::Dravik;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

Harness::ChildProcess::Ending RunGame(std::vector<std::string> options, std::vector<std::string> environment = {}) {
    // The program and its data folder go in front, so callers pass only what differs.
    options.insert(options.begin(), {Harness::Program("dravik"), "--data-dir", Paths::Data().string()});
    return Harness::ChildProcess(options, environment).Wait();
}

TEST(Program, WritesAScreenshotOfItsLastFrameAtTheGivenSize) {
    const std::string file = Paths::Data() / "last.png";
    ASSERT_EQ(RunGame({"--headless", "--frames", "400", "--size", "300x600", "--screenshot", file}).exitCode, 0);

    // `value` throws if there is no readable picture, which ends the test here.
    const Bitmap picture = Bitmap::Read(file).value();
    EXPECT_EQ(picture.Width(), 300);
    // The centre differs from a corner, so the picture is not one flat colour.
    EXPECT_NE(picture.At(150, 300), picture.At(0, 0));
    // The log must exist and be empty: a missing file gives an empty optional, which does not
    // equal "".
    EXPECT_EQ(ReadWholeFile(Paths::Data() / "exceptions.log"), "");
}

TEST(Program, SaysWhatKeepsItFromStarting) {
    const struct {
        std::vector<std::string> options, environment;
        const char* message;
    } cases[] = {
        {{"--sideways"}, {}, "Usage:"},
        {{"--size", "540"}, {}, "such as 540x960"},
        {{"--headless", "--backend", "ftp://somewhere"}, {}, "http(s) address"},
        {{"--headless"}, {"DRAVIK_SAVE_KEY=short"}, "DRAVIK_SAVE_KEY"},
        {{"--frames", "1"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "display"},
    };
    for (const auto& [options, environment, message] : cases) {
        const auto [exitCode, output] = RunGame(options, environment);
        EXPECT_GT(exitCode, 0) << message;
        EXPECT_THAT(output, HasSubstr(message));
    }

    // The test itself holds the lock, as a second copy of the game would. It is taken only after
    // the cases above, which run on the same folder.
    const DataFolderLock otherCopy(Paths::Data());
    EXPECT_THAT(RunGame({"--headless", "--frames", "1"}).output, HasSubstr("already running"));
}

/// Each entry of a folder with its kind, mode, owner and a digest of its contents.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat status {};
        // `lstat` describes a link itself and not its target, so a link replaced by a file would
        // show. It also works for a link that leads nowhere.
        lstat(entry.path().c_str(), &status);
        const std::string contents =
            entry.is_symlink() ? fs::read_symlink(entry).string() : ReadWholeFile(entry).value_or("(cannot be read)");
        entries[entry.path().filename()] = fmt::format("{:o} {}:{} {:x}", status.st_mode, status.st_uid, status.st_gid,
                                                       std::hash<std::string>()(contents));
    }
    return entries;
}

TEST(Program, StopsAndWritesNothingWhenThePlayersFilesCannotBeRead) {
    // As after a run with sudo. Root would read past the modes, so the game runs without the power to.
    const auto shutOut = [](const fs::path& path) { ASSERT_EQ(chmod(path.c_str(), 0), 0) << path; };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* reason;
    } cases[] = {
        {"", shutOut, "Permission denied"},
        {"preferences.json", shutOut, "Permission denied"},
        {"preferences.json.good", shutOut, "Permission denied"},
        {"identity.json", shutOut, "Permission denied"},
        {"backend.db", shutOut, "Permission denied"},
        {"unsettled.json", shutOut, "Permission denied"},
        {"preferences.json", [](const fs::path& path) { fs::remove(path), fs::create_directory(path); },
         "Is a directory"},
        {"identity.json", [](const fs::path& path) { fs::remove(path), fs::create_symlink("gone", path); },
         "No such file"},
        {"preferences.json.good", [](const fs::path& path) { fs::remove(path), fs::create_symlink(path, path); },
         "Too many levels"},
    };

    const Harness::TemporaryFolder home;
    const fs::path folder = home.Path() / "dravik";
    for (const auto& [name, spoil, reason] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", name, reason));
        // Each case starts from a fresh folder, so that just one thing in it is spoilt.
        fs::remove_all(folder);
        fs::create_directory(folder);
        // The cases spoil both preferences.json and preferences.json.good, and no other line here
        // creates them, so this save has to leave both.
        PreferenceStore store(folder);
        store.SetInt("GameInProgress", 1);
        store.Save();
        ReplaceFile(folder / "identity.json", R"({"device embedded": "the only key to the account"})");
        ReplaceFile(folder / "backend.db", "");
        ReplaceFile(folder / "unsettled.json", R"({"requests": []})");
        // An empty name stands for the folder itself, which the message then has to name.
        const fs::path spoilt = *name ? folder / name : folder;
        spoil(spoilt);
        // Taken after the spoiling, so that a difference can come only from the game's run.
        const auto before = Snapshot(folder);

        const auto [exitCode, output] =
            Harness::ChildProcess({Harness::Program("dravik"), "--data-dir", folder, "--headless", "--frames", "30"},
                                  {}, /*isBoundByModes=*/true)
                .Wait();
        EXPECT_EQ(exitCode, 1);
        EXPECT_THAT(output, HasSubstr(fmt::format("Cannot read {}: {}", spoilt.string(), reason)));
        EXPECT_THAT(output, HasSubstr("changed nothing"));
        EXPECT_EQ(Snapshot(folder), before);
        // The first case leaves the folder with mode 0, and without its rights back `remove_all`
        // could not empty it for the next case, unless run by root.
        chmod(folder.c_str(), 0700);
    }
}

TEST(Program, KeepsAllThatItWritesToItsOwnerWhateverTheUmask) {
    const fs::path folder = Paths::Data() / "new";
    // The child inherits this mask, which takes no rights away, so the modes found below are the
    // very ones the game asked for. A file created with 0666 would keep 0666 and fail, where a
    // mask of 077 would have hidden it as 0600.
    const mode_t usual = umask(0);
    const auto [exitCode, output] =
        Harness::ChildProcess({Harness::Program("dravik"), "--data-dir", folder, "--headless", "--frames", "300"})
            .Wait();
    // The mask belongs to the whole process, so it is put back before an assertion can leave the
    // test.
    umask(usual);
    ASSERT_EQ(exitCode, 0) << output;
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
    // Shows that the loop above had files to look at.
    EXPECT_TRUE(fs::exists(folder / "backend.db") && fs::exists(folder / "exceptions.log"));
}

// `Desktop::Replace` takes ownership of the object, so the messages are kept in a static member
// that the test can still read.
struct NotingDesktop : Desktop {
    void Tell(const std::string& failure) override { told.push_back(failure); }
    static inline std::vector<std::string> told;
};

TEST(Program, ShowsWhyItStopsInAWindowOfItsOwnUnlessHeadless) {
    Desktop::Replace(std::make_unique<NotingDesktop>());
    const fs::path folder = Paths::Data() / "spoilt";
    // A folder in the place of the file makes reading it fail.
    fs::create_directories(folder / "preferences.json");
    // Both runs throw, but the list must end up with exactly one message, as the headless one may
    // show none.
    for (const bool isHeadless : {true, false})
        EXPECT_THROW(Application({.dataFolder = folder, .isHeadless = isHeadless}), std::runtime_error);
    EXPECT_THAT(NotingDesktop::told, testing::ElementsAre(HasSubstr(fmt::format(
                                         "Cannot read {}: Is a directory", (folder / "preferences.json").string()))));
}

TEST(Program, StopsWithAMessageThatNamesAMissingRoomOrWeapon) {
    const Harness::TemporaryFolder copy;
    std::error_code elsewhere;
    // A hard link saves copying the program but cannot cross file systems; the error code turns
    // that failure into a copy instead of an exception.
    fs::create_hard_link(Harness::Program("dravik"), copy.Path() / "dravik", elsewhere);
    if (elsewhere)
        fs::copy_file(Harness::Program("dravik"), copy.Path() / "dravik");
    // The content is copied in full because the cases delete files from it, while the baked data
    // stays untouched and a link will do. `canonical` makes the link's target absolute, so it
    // holds from another folder.
    fs::copy(fs::canonical(Paths::Content()), copy.Path() / "content", fs::copy_options::recursive);
    fs::create_directory_symlink(fs::canonical(Paths::Baked()), copy.Path() / "baked");
    const struct {
        const char *resource, *field, *type;
    } cases[] = {{"Rooms/Manor/Chapel", "Rooms/1", "DravikRoomMetaData"},
                 {"Weapons/Crossbow", "WeaponMetaData/5", "WeaponMetaData"}};
    for (const auto& [resource, field, type] : cases) {
        const fs::path file = copy.Path() / "content/assets" / (std::string(resource) + ".json");
        // Read before the removal and written back at the end of the round, so that the next case
        // lacks only its own resource. The checks between do not leave the loop when they fail.
        const std::string text = ReadWholeFile(file).value();
        fs::remove(file);
        const auto [exitCode, output] = Harness::ChildProcess({copy.Path() / "dravik", "--data-dir", Paths::Data(),
                                                               "--headless", "--frames", "600", "PureAI"})
                                            .Wait();
        EXPECT_EQ(exitCode, 1) << output;
        EXPECT_THAT(output, HasSubstr("\ndravik: The game's content is broken: "));
        // For the first case this is `/m_Rooms/1: there is no DravikRoomMetaData
        // "Rooms/Manor/Chapel"`, up to the end of the line.
        EXPECT_THAT(output, HasSubstr(fmt::format("/m_{}: there is no {} \"{}\"\n", field, type, resource)));
        ReplaceFile(file, text);
    }
}

TEST(Program, SaysInOneLineThatTheDisplayCannotDraw) {
    const Harness::VirtualDisplay display;
    for (const char* handicap : {"MESA_GLES_VERSION_OVERRIDE=2.0", "LIBGL_DRIVERS_PATH=/nowhere"}) {
        // A fresh copy for each round, so that the handicaps do not add up.
        std::vector<std::string> environment = display.Environment();
        environment.push_back(handicap);
        const auto [exitCode, output] = RunGame({"--frames", "1"}, environment);
        EXPECT_GT(exitCode, 0) << handicap;
        // The pattern has to match the whole output: at most one line from libGL, then a single
        // line from the game.
        EXPECT_THAT(output, testing::MatchesRegex("(libGL[^\n]*\n)?dravik: [^\n]*OpenGL ES 3[^\n]*\n"));
    }
}

} // namespace
