#include "engine/core/Paths.h"
#include "engine/render/Bitmap.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"
#include "harness/VirtualDisplay.h"
#include "support/Stage.h"

using namespace Engine;
using namespace KVB::Dravik;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

Harness::ChildProcess::Ending RunGame(std::vector<std::string> options, std::vector<std::string> environment = {}) {
    options.insert(options.begin(), {Harness::Program("dravik"), "--data-dir", Paths::Data().string()});
    return Harness::ChildProcess(options, environment).Wait();
}

TEST(Program, WritesAScreenshotOfItsLastFrameAtTheGivenSize) {
    const std::string file = Paths::Data() / "last.png";
    ASSERT_EQ(RunGame({"--headless", "--frames", "400", "--size", "300x600", "--screenshot", file}).exitCode, 0);

    const Bitmap picture = Bitmap::Read(file).value();
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_NE(picture.At(150, 300), picture.At(0, 0));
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

    const DataFolderLock otherCopy(Paths::Data());
    EXPECT_THAT(RunGame({"--headless", "--frames", "1"}).output, HasSubstr("already running"));
}

TEST(Program, StopsWithAMessageThatNamesAMissingRoomOrWeapon) {
    const Harness::TemporaryFolder copy;
    std::error_code elsewhere;
    fs::create_hard_link(Harness::Program("dravik"), copy.Path() / "dravik", elsewhere);
    if (elsewhere)
        fs::copy_file(Harness::Program("dravik"), copy.Path() / "dravik");
    fs::copy(fs::canonical(Paths::Content()), copy.Path() / "content", fs::copy_options::recursive);
    fs::create_directory_symlink(fs::canonical(Paths::Baked()), copy.Path() / "baked");
    const struct {
        const char *resource, *field, *type;
    } cases[] = {{"Rooms/Manor/Chapel", "Rooms/1", "DravikRoomMetaData"},
                 {"Weapons/Crossbow", "WeaponMetaData/5", "WeaponMetaData"}};
    for (const auto& [resource, field, type] : cases) {
        const fs::path file = copy.Path() / "content/assets" / (std::string(resource) + ".json");
        const std::string text = ReadWholeFile(file).value();
        fs::remove(file);
        const auto [exitCode, output] = Harness::ChildProcess({copy.Path() / "dravik", "--data-dir", Paths::Data(),
                                                               "--headless", "--frames", "600", "PureAI"})
                                            .Wait();
        EXPECT_EQ(exitCode, 1) << output;
        EXPECT_THAT(output, HasSubstr("\ndravik: The game's content is broken: "));
        EXPECT_THAT(output, HasSubstr(fmt::format("/m_{}: there is no {} \"{}\"\n", field, type, resource)));
        ReplaceFile(file, text);
    }
}

TEST(Program, SaysInOneLineThatTheDisplayCannotDraw) {
    const Harness::VirtualDisplay display;
    for (const char* handicap : {"MESA_GLES_VERSION_OVERRIDE=2.0", "LIBGL_DRIVERS_PATH=/nowhere"}) {
        std::vector<std::string> environment = display.Environment();
        environment.push_back(handicap);
        const auto [exitCode, output] = RunGame({"--frames", "1"}, environment);
        EXPECT_GT(exitCode, 0) << handicap;
        EXPECT_THAT(output, testing::MatchesRegex("(libGL[^\n]*\n)?dravik: [^\n]*OpenGL ES 3[^\n]*\n"));
    }
}

} // namespace
