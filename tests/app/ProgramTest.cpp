#include "engine/core/Paths.h"
#include "engine/render/Bitmap.h"
#include "harness/ChildProcess.h"
#include "harness/VirtualDisplay.h"
#include "support/Stage.h"

using namespace Engine;
using namespace KVB::Dravik;
using testing::HasSubstr;

namespace {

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
