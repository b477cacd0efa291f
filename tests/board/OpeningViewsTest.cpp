#include "board/BoardTable.h"

#include "board/models/ModelLibrary.h"
#include "engine/platform/Window.h"

namespace KVB::Dravik::Board {
namespace {

struct Screen {
    std::string board;
    int width = 0;
    int height = 0;
};

class OpeningView : public BoardTable, public testing::WithParamInterface<Screen> {};

// What a house's first picture is about (the manor's tourer, the observatory's cable car) is marked "whole" at its
// corners, and each corner must be on the screen, clear of its edges, while the flight sets out; the camera leaves
// it behind as it closes on the doors.
TEST_P(OpeningView, KeepsWhatItIsAboutWholeInThePicture) {
    const Screen& screen = GetParam();
    Window window{{.width = screen.width, .height = screen.height, .visibility = Window::Visibility::Offscreen}};
    Harness::StartMatch({.board = screen.board});
    ASSERT_TRUE(Stage::RunUntil([] { return Director().IsCameraAnimationRunning(); }));
    const Camera& eye = *Director().GetAnimationById("IntroSequence", false).Camera();
    const Object& exterior = Stage::At("Exterior");
    std::string name = screen.board + ".Exterior";
    name[0] = static_cast<char>(std::toupper(name[0]));
    const Model house = ModelLibrary::Shared().Build(name);

    const Rect pixels = eye.PixelRect();
    const float margin = pixels.width * 0.02f;
    for (const float seconds : {0.1f, 0.2f}) {
        Stage::Run(seconds);
        int corners = 0;
        for (const Model::Mark& mark : house.marks) {
            if (mark.name != "whole")
                continue;
            ++corners;
            const Vec3 seen = eye.WorldToScreen(exterior.ToWorld(mark.position));
            EXPECT_GT(seen.z, 0);
            EXPECT_GE(seen.x, pixels.x + margin) << "corner " << corners << " at " << seconds << " s";
            EXPECT_LE(seen.x, pixels.x + pixels.width - margin) << "corner " << corners << " at " << seconds << " s";
            EXPECT_GE(seen.y, pixels.y + margin) << "corner " << corners << " at " << seconds << " s";
            EXPECT_LE(seen.y, pixels.y + pixels.height - margin) << "corner " << corners << " at " << seconds << " s";
        }
        EXPECT_EQ(corners, 8);
    }
}

// From 9:16 to 9:21, and the wider window of a desktop.
INSTANTIATE_TEST_SUITE_P(Boards, OpeningView,
                         testing::Values(Screen{"manor", 270, 480}, Screen{"manor", 270, 585},
                                         Screen{"manor", 270, 630}, Screen{"manor", 360, 480},
                                         Screen{"observatory", 270, 480}, Screen{"observatory", 270, 585},
                                         Screen{"observatory", 270, 630}, Screen{"observatory", 360, 480}),
                         [](const auto& screen) {
                             return screen.param.board + "_" + std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

} // namespace
} // namespace KVB::Dravik::Board
