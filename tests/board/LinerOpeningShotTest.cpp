/*
 * Plays the liner's opening flight and checks what its camera frames and which layers it draws.
 * Start fits the window, begins a match and runs until the flight is under way; after that Eye
 * gives the flight's camera and InFrame places world points in its picture. One test measures the
 * composition at several window sizes, the other steps through the whole flight.
 */
#include "board/BoardTable.h"

#include "board/cameras/CameraAnimation.h"
#include "board/cameras/FlightFraming.h"
#include "engine/scene/Screen.h"

namespace KVB::Dravik::Board {
namespace {

/// The liner's opening shot, as a poster: her hull from side to side, the sky above her holding the moon and the light.
class LinerOpeningShot : public BoardTable {
protected:
    static Camera& Eye() { return *Director().GetAnimationById("IntroSequence", false).Camera(); }

    // Gives the place in the picture, from -1 to 1 on both axes with 0 in the middle. The
    // conjugate of the unit rotation undoes the camera's turn, and the view's half height at the
    // point's own depth scales the result. A point half that height above the axis gives y = 0.5.
    static Vec2 InFrame(Vec3 point) {
        const Vec3 seen = glm::conjugate(Eye().Self().Rotation()) * (point - Eye().Self().Position());
        const float half = Eye().ViewHeightAt(seen.z) / 2;
        return {seen.x / (half * Eye().Aspect()), seen.y / half};
    }

    static void Start(Vec2 window) {
        Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        Harness::StartMatch({.board = "liner"});
        ASSERT_TRUE(Stage::RunUntil([] { return Director().IsCameraAnimationRunning(); }));
    }

    // The window size outlives a test, so it is put back for whichever runs next.
    void TearDown() override {
        BoardTable::TearDown();
        Screen::FitWindow(540, 960);
    }
};

TEST_F(LinerOpeningShot, FillsATallFrameWithTheShipAndPutsTheMoonAndTheLightHighInIt) {
    for (const Vec2& window : {Vec2(540, 960), Vec2(450, 1050), Vec2(1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        Start(window);
        Stage::Run(0.3f);
        const Object& intro = *Eye().Self().Parent();
        const Vec2 moon = InFrame(intro.Find("Moon")->Position());
        // The ship is what stands below her masthead; the moon and the lantern stand higher than that.
        float left = 1, right = -1, low = 1, high = -1;
        // The extremes start inside out, so the first point of the ship within the frame sets both
        // ends of each range.
        for (const Vec3& point : Eye().Self().Get<Cameras::FlightFraming>()->Subject()) {
            const Vec2 placed = InFrame(intro.LocalToWorld() * Vec4(point, 1));
            if (point.y > 15) {
                EXPECT_GT(placed.y, 0.15f) << point.x << ", " << point.y << ", " << point.z;
                continue;
            }
            left = std::min(left, placed.x), right = std::max(right, placed.x);
            low = std::min(low, placed.y), high = std::max(high, placed.y);
        }
        // The frame is 2 wide, so the ship must fill more than 80 percent of it.
        EXPECT_GT(right - left, 1.6f);
        EXPECT_LT(low, -0.5f);
        EXPECT_GT(high, 0.25f);
        EXPECT_GT(moon.y, 0.45f);
        EXPECT_GT(moon.y, high);
    }
}

TEST_F(LinerOpeningShot, DrawsNoRoomWhileTheHullHidesThemAndEveryRoomOnceItIsGone) {
    Start({450, 1050});
    const Object& intro = *Eye().Self().Parent();
    const LayerMask rooms = Stage::At("Liner/Board/Rooms/Wheelhouse/Scenery").Layer();
    // The scenery needs a layer apart from its room's, or the camera's mask could not tell the two
    // apart.
    ASSERT_EQ(rooms & Stage::At("Liner/Board/Rooms/Wheelhouse").Layer(), 0u);
    int framesWithRooms = 0, framesAmiss = 0;
    while (Director().IsCameraAnimationRunning()) {
        const bool isHullShown = intro.Find("Exterior")->IsActive();
        // A frame is amiss when both sides agree: rooms drawn while the hull shows, or neither of
        // them there.
        framesAmiss += ((Eye().layers & rooms) != 0) == isHullShown;
        framesWithRooms += !isHullShown;
        Stage::Step(1);
    }
    EXPECT_EQ(framesAmiss, 0);
    // Without this, a flight that never took the hull away could pass with no frame amiss.
    EXPECT_GT(framesWithRooms, 60);
}

} // namespace
} // namespace KVB::Dravik::Board
