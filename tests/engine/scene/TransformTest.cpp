/*
 * Checks the conventions that positions, rotations, rectangles, cameras and splines share. The
 * expected values are worked out by hand from simple scenes, and a wrong sign or order of turns
 * would show up in the results.
 */
#include "engine/animation/Spline.h"
#include "engine/scene/Camera.h"
#include "support/Stage.h"

using namespace Engine;

namespace {

MATCHER_P3(IsAbout, x, y, z, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    // The tolerance absorbs rounding, and it is the same 0.02 for degrees as for units of length.
    return glm::distance(arg, Vec3(x, y, z)) < 0.02f;
}

TEST(Transform, SpaceIsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_THAT(Euler({90, 0, 0}) * kForward, IsAbout(0, -1, 0));
    EXPECT_THAT(Euler({0, 90, 0}) * kForward, IsAbout(1, 0, 0));
    // The turn about z takes right to up, the one about x takes up to forward, and the one about y
    // takes forward back to right. The reverse order would end at (-1, 0, 0).
    EXPECT_THAT(Euler({90, 90, 90}) * kRight, IsAbout(1, 0, 0));
    EXPECT_THAT(EulerAngles(Euler({-20, 200, 40})), IsAbout(340, 200, 40));
    // Looking straight down, turns about y and z have the same axis, so many pairs describe one
    // rotation; the whole turn is expected in y.
    EXPECT_THAT(EulerAngles(Euler({90, 30, 0})), IsAbout(90, 30, 0));
    EXPECT_THAT(EulerAngles(LookRotation({-1, -1, 0})), IsAbout(45, 270, 0));
}

TEST(Transform, ReparentingKeepsTheChosenPoseAndRefusesCircles) {
    Stage::Load(R"({"name": "Arm", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2},
                   {"name": "A", "position": [0, 0, 1]}, {"name": "B", "position": [0, 0, 1]})");
    Object &arm = Stage::At("Arm"), &a = Stage::At("A"), &b = Stage::At("B");
    a.SetParent(&arm);
    b.SetParent(&arm, Keep::LocalPose);

    EXPECT_THAT(a.Position(), IsAbout(0, 0, 1));
    EXPECT_THAT(a.WorldScale(), IsAbout(1, 1, 1));
    // The local (0, 0, 1) is doubled by the arm's scale and turned towards x, giving 10 + 2.
    // Object a keeps its world pose instead, so it stays where it was.
    EXPECT_THAT(b.Position(), IsAbout(12, 0, 0));
    arm.SetLocalPosition({0, 5, 0});
    EXPECT_THAT(b.Position(), IsAbout(2, 5, 0));
    // b already hangs below the arm, so this would close a circle.
    EXPECT_THROW(arm.SetParent(&b), std::invalid_argument);
}

TEST(Transform, RectanglesFollowTheirAnchors) {
    Stage::Load(R"({"name": "Page", "rect": {"size": [400, 200]}, "children": [
                      {"name": "Body", "rect": {"anchor": "fill", "inset": [10, 20, 30, 40]}, "children": [
                        {"name": "Seal", "rect": {"anchor": "top-right", "size": 50, "x": -5}}]}]})");
    // Insets count left, top, right, bottom, and corner 0 is the lower left: -200 + 10 and -100 +
    // 40.
    EXPECT_THAT(Stage::At("Body").WorldCorners()[0], IsAbout(-190, -60, 0));
    // Corner 2 is the upper right: 200 - 30 - 5 and 100 - 20.
    EXPECT_THAT(Stage::At("Seal").WorldCorners()[2], IsAbout(165, 80, 0));

    Stage::At("Page").SetSize({600, 200});
    EXPECT_THAT(Stage::At("Seal").WorldCorners()[0], IsAbout(215, 30, 0));
}

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    Stage::Load(
        R"({"name": "Eye", "position": [3, 10, 4], "rotation": [90, 0, 0], "components": {"Camera": {"fieldOfView": 90}}})");
    const Ref<Camera> camera = Stage::At("Eye").Get<Camera>();

    // The camera looks straight down with its top towards z. At depth 10 a view of 90 degrees
    // reaches 10 units up, so a point 10 along z lands on the upper edge, 960.
    EXPECT_THAT(camera->WorldToScreen({3, 0, 14}), IsAbout(270, 960, 10));
    // 480 pixels are 10 units at this depth, so 240 pixels right of the middle are 5 units: 3 + 5
    // = 8.
    EXPECT_THAT(camera->ScreenToWorld({510, 480}, 10), IsAbout(8, 0, 4));
    const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(3, 0, 9, 1);
    EXPECT_NEAR(clip.y / clip.w, 0.5f, 1e-4f);
}

TEST(Spline, IsSampledByArcLength) {
    // The long first handle crowds the curve's own parameter towards the far end.
    Stage::Load(R"({"name": "Path", "components": {"Spline": {"points": [{"out": [9, 0, 0]}, {"anchor": "/End"}]}}},
                   {"name": "End", "position": [10, 0, 0]})");
    const Ref<Spline> spline = Stage::At("Path").Get<Spline>();

    EXPECT_THAT(spline->PositionAt(0.25f), IsAbout(2.5, 0, 0));
    // Positions past the end stay at the end.
    EXPECT_THAT(spline->PositionAt(2), IsAbout(10, 0, 0));
}

} // namespace
