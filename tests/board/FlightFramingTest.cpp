#include "board/BoardTable.h"

#include "board/cameras/CameraAnimation.h"
#include "board/cameras/FlightFraming.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"

namespace KVB::Dravik::Board {
namespace {

using namespace Cameras;

/// Where each point falls in the frame, from -1 to 1 across and up.
std::vector<Vec2> InFrame(const Camera& camera, std::span<const Vec3> points) {
    std::vector<Vec2> placed;
    for (const Vec3& point : points) {
        const Vec3 seen = glm::conjugate(camera.Self().Rotation()) * (point - camera.Self().Position());
        const float half = camera.ViewHeightAt(seen.z) / 2;
        placed.emplace_back(seen.x / (half * camera.Aspect()), seen.y / half);
    }
    return placed;
}

/// How far the points reach towards the edges: the largest of each side, as in `InFrame`.
struct Reach {
    float left = -2, right = -2, bottom = -2, top = -2;
};

Reach ReachOf(std::span<const Vec2> placed) {
    Reach reach;
    for (const Vec2& point : placed) {
        reach.left = std::max(reach.left, -point.x);
        reach.right = std::max(reach.right, point.x);
        reach.bottom = std::max(reach.bottom, -point.y);
        reach.top = std::max(reach.top, point.y);
    }
    return reach;
}

/// A house seen from down its drive: wide, with a forecourt that comes towards the camera.
const std::vector<Vec3> kHouse{{-12, 0, 30}, {12, 0, 30}, {-12, 9, 30}, {12, 9, 30}, {0, 14, 31}, {0, 0, 18}};

TEST(FrameAll, PutsEveryPointInsideTheMarginAndTouchesTheEdgesThatBind) {
    const struct {
        float aspect;
        Vec2 placement;
    } cases[] = {{9.0f / 16, {0.5f, 0.5f}},
                 {9.0f / 21, {0.5f, 0.5f}},
                 {3.0f / 4, {0.5f, 0.5f}},
                 {9.0f / 21, {0.5f, 0}},
                 {9.0f / 21, {0.5f, 1}}};
    constexpr float kMargin = 0.05f;
    for (const auto& [aspect, placement] : cases) {
        SCOPED_TRACE(testing::Message() << "aspect " << aspect << ", placement " << placement.y);
        Stage::Load(R"({"name": "Rig", "children": [
                         {"name": "Eye", "position": [3, 2, -20], "rotation": [4, 10, 0],
                          "components": {"Camera": {"fieldOfView": 50}}}]})");
        Object& eye = Stage::At("Rig/Eye");
        Camera& camera = *eye.Get<Camera>();
        Screen::FitWindow(static_cast<int>(std::lround(1080 * aspect / (9.0f / 16))), 1920);

        const Framing framing = FrameAll(camera, kHouse, camera.Aspect(), kMargin, placement, {30, 70});
        eye.SetLocalPosition(eye.LocalPosition() + eye.LocalRotation() * framing.offset);
        camera.fieldOfView = framing.fieldOfView;
        const Reach reach = ReachOf(InFrame(camera, kHouse));

        EXPECT_GE(framing.fieldOfView, 30 - 1e-3f);
        EXPECT_LE(camera.ViewHeightAt(1) / 2, std::tan(glm::radians(35.0f)) + 1e-4f);
        for (const float edge : {reach.left, reach.right, reach.bottom, reach.top})
            EXPECT_LE(edge, 1 - kMargin + 1e-3f);
        // The sides always bind a house wider than the screen; the top and the bottom too, unless the view would
        // have to open wider than it may, and then the points sit where the placement puts them.
        EXPECT_NEAR(reach.left, 1 - kMargin, 1e-3f);
        EXPECT_NEAR(reach.right, 1 - kMargin, 1e-3f);
        // Placed at the bottom or the top, the space left over is all on the other side.
        if (placement.y != 0.5f) {
            EXPECT_NEAR(placement.y == 0 ? reach.bottom : reach.top, 1 - kMargin, 1e-3f);
        }
    }
    Screen::FitWindow(540, 960);
}

TEST(FrameAll, OpensTheViewUntilTheTopAndBottomBindToo) {
    Stage::Load(R"({"name": "Eye", "components": {"Camera": {"fieldOfView": 40}}})");
    Object& eye = Stage::At("Eye");
    Camera& camera = *eye.Get<Camera>();
    Screen::FitWindow(540, 960);
    // A tall tower behind a wide gateway: from far off the tower fills the frame from top to bottom first, and from
    // close by the gateway fills it from side to side first, so one view in between fills it both ways.
    const std::vector<Vec3> front{{-1, 0, 30}, {1, 0, 30}, {-1, 20, 30}, {1, 20, 30}, {-5, -2, 10}, {5, -2, 10}};
    const Framing framing = FrameAll(camera, front, camera.Aspect(), 0, {0.5f, 0.5f}, {20, 80});
    eye.SetLocalPosition(framing.offset);
    camera.fieldOfView = framing.fieldOfView;
    const Reach reach = ReachOf(InFrame(camera, front));

    EXPECT_GT(framing.fieldOfView, 20.5f);
    EXPECT_LT(framing.fieldOfView, 79.5f);
    for (const float edge : {reach.left, reach.right, reach.bottom, reach.top})
        EXPECT_NEAR(edge, 1, 1e-3f);
}

class OpeningShot : public BoardTable, public testing::WithParamInterface<std::string> {
protected:
    static Camera& Eye() { return *Director().GetAnimationById("IntroSequence", false).Camera(); }
    static const FlightFraming& Framing() { return *Eye().Self().Get<FlightFraming>(); }
    void TearDown() override {
        BoardTable::TearDown();
        Screen::FitWindow(540, 960);
    }
};

TEST_P(OpeningShot, ShowsItsSubjectWholeAndFillingTheFrameOnEveryScreen) {
    for (const Vec2& window : {Vec2(540, 960), Vec2(450, 1050), Vec2(720, 960), Vec2(1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        Harness::StartMatch({.board = GetParam()});
        ASSERT_TRUE(Stage::RunUntil([] { return Director().IsCameraAnimationRunning(); }));
        Stage::Run(0.3f);
        ASSERT_FALSE(Framing().Subject().empty());
        const Reach reach = ReachOf(InFrame(Eye(), Framing().Subject()));
        for (const float edge : {reach.left, reach.right, reach.bottom, reach.top})
            EXPECT_LE(edge, 1 - Framing().Margin() + 1e-3f);
        // From edge to edge but for the margins, one way or the other, and never a thin strip the other way.
        const float across = (reach.left + reach.right) / 2, up = (reach.bottom + reach.top) / 2;
        EXPECT_GT(std::max(across, up), 1 - Framing().Margin() - 0.01f);
        EXPECT_GT(std::min(across, up), 0.28f);
    }
}

TEST_P(OpeningShot, LeavesTheRestOfTheFlightOnItsPathAndToItsTime) {
    const auto poseOnScreen = [](Vec2 window) {
        Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        Harness::StartMatch({.board = GetParam()});
        EXPECT_TRUE(Stage::RunUntil([] { return Director().IsCameraAnimationRunning(); }));
        std::vector<std::tuple<Vec3, Quat, float>> poses;
        while (Director().IsCameraAnimationRunning()) {
            poses.emplace_back(Eye().Self().LocalPosition(), Eye().Self().LocalRotation(), Eye().fieldOfView);
            Stage::Step(1);
        }
        return poses;
    };
    const auto tall = poseOnScreen({450, 1050});
    const auto usual = poseOnScreen({540, 960});
    ASSERT_EQ(tall.size(), usual.size());
    ASSERT_GT(tall.size(), 200u);
    // The opening second and a half may differ; after 2.6 s of the 7.2 the flight is the clip's own.
    for (std::size_t frame = 2 * tall.size() / 5; frame < tall.size(); ++frame) {
        const auto& [position, rotation, fieldOfView] = tall[frame];
        EXPECT_LT(glm::distance(position, std::get<0>(usual[frame])), 1e-3f) << frame;
        EXPECT_GT(std::abs(glm::dot(rotation, std::get<1>(usual[frame]))), 1 - 1e-5f) << frame;
        // A camera that grows with the canvas widens the same field of view on a taller screen by itself.
        EXPECT_NEAR(fieldOfView, std::get<2>(usual[frame]), 1e-3f) << frame;
    }
    // And the framing made the opening shot itself differ.
    EXPECT_GT(glm::distance(std::get<0>(tall.front()), std::get<0>(usual.front())), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Boards, OpeningShot, testing::ValuesIn(Harness::ContentBoardNames()),
                         [](const auto& board) { return board.param; });

} // namespace
} // namespace KVB::Dravik::Board
