/*
 * Checks camera moves at two scales: eased transitions, a spline ride and blended states on small
 * scenes written inline, then the intro flight and the pawn chase in a real match. The small tests
 * count frames, 60 to the second, and look at the halfway point and just past the end. The flight
 * tests run once per content board and start the match themselves, because the fixture's Start
 * skips the intro; the chase tests call Start to have the board at rest first.
 */
#include "board/BoardTable.h"

#include "board/cameras/CameraTransition.h"
#include "board/cameras/FollowSpline.h"
#include "board/cameras/SimpleCameraStates.h"
#include "board/scenery/Scenery.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"

namespace KVB::Dravik::Board {
namespace {

using namespace Cameras;

TEST(CameraTransition, EasesToItsLocatorAndEndsExactlyThere) {
    // Positions after 1 s of a 2 s move over 10 units. EaseOut has covered 10 * sin 45 degrees =
    // 7.07 by then and EaseIn 10 * (1 - cos 45 degrees) = 2.93; the other two curves are symmetric
    // and stand at 5.
    const std::pair<Transition, float> halfway[] = {
        {Transition::Linear, 5}, {Transition::SCurve, 5}, {Transition::EaseOut, 7.07f}, {Transition::EaseIn, 2.93f}};
    for (const auto& [kind, expected] : halfway) {
        Stage::Load(R"({"name": "Eye", "components": {"Camera": {}, "CameraTransition": {}}},
                       {"name": "View", "position": [10, 0, 0], "components": {"CameraLocator": {"m_FOV": 35}}})");
        Object& eye = Stage::At("Eye");
        eye.Get<CameraTransition>()->StartMovement(*Stage::At("View").Get<CameraLocator>(), 2, kind);
        Stage::Step(60);
        EXPECT_NEAR(eye.Position().x, expected, 0.01f) << EnumName(kind);

        // With the 60 frames before, this makes 121, one more than the 2 s take, so the movement
        // must have ended.
        Stage::Step(61);
        EXPECT_FALSE(eye.Get<CameraTransition>()->IsRunning());
        // Compared without a tolerance: the last frame has to land on the locator itself and not
        // on a rounded sum of steps.
        EXPECT_EQ(eye.Position(), Vec3(10, 0, 0));
        // The scene gives View no rotation, and still the eye must end up looking straight down.
        EXPECT_NEAR(eye.Forward().y, -1, 1e-5f);
        EXPECT_EQ(eye.Get<Camera>()->fieldOfView, 35);
    }
}

TEST(FollowSpline, CarriesTheCameraAlongItsCurve) {
    Stage::Load(R"({"name": "Eye", "components": {"Camera": {}}},
        {"name": "Rail", "components": {"FollowSpline": {}, "Spline": {"points": [{}, {"position": [0, 0, 8]}]}},
         "children": [{"components": {"SplineCursor": {"spline": ".."},
                                      "CameraLocator": {"m_OverwriteFOV": true, "m_FOV": 50}}}]})");
    Camera& camera = *Stage::At("Eye").Get<Camera>();
    FollowSpline& rail = *Stage::At("Rail").Get<FollowSpline>();
    rail.StartMovement(camera, 4, Transition::SCurve);
    // Read before a single frame has run, so the locator's field of view has to be applied by
    // StartMovement itself.
    EXPECT_EQ(camera.fieldOfView, 50);
    // 120 frames are 2 of the 4 s, and an S-curve is at its middle there: z = 4 on a rail of
    // length 8. The 122 frames that follow go two past the end.
    Stage::Step(120);
    EXPECT_NEAR(camera.Self().Position().z, 4, 0.05f);
    Stage::Step(122);
    EXPECT_FALSE(rail.IsRunning());
    EXPECT_NEAR(camera.Self().Position().z, 8, 1e-3f);
}

TEST(SimpleCameraStates, BlendsToTheChosenViewWithinItsBounds) {
    Stage::Load(R"({"name": "Eye", "components": {"Camera": {}, "SimpleCameraStates": {
        "m_AutoInterpolate": true, "m_InterpolationChangeSpeed": 0.5,
        "m_Configurations": [{}, {"cameraLocation": [15, 0], "cameraHeight": 20, "rightRotation": [90, 0, 0]}]}}})");
    Stage::Step();
    Object& eye = Stage::At("Eye");
    eye.Get<SimpleCameraStates>()->SetState(1);
    // A speed of 0.5 per second makes the blend last 2 s, so 60 frames are half of it. The x of
    // 7.5 is half of the configured 15, which shows that the bound acts on the blended position: a
    // target cut to 10 beforehand would give 5 here.
    Stage::Step(60);
    EXPECT_LT(glm::distance(eye.Position(), Vec3(7.5f, 15, 0)), 0.01f);
    Stage::Step(61);
    // The blend has arrived at x = 15, but the bounds hold the eye at 10; the height of 20 is
    // reached in full.
    EXPECT_EQ(eye.Position(), Vec3(10, 20, 0));
    EXPECT_NEAR(eye.Forward().y, -1, 1e-5f);
}

// The parameter is the board's name. As these tests never call Start, the fault count of the
// fixture stays 0, and its TearDown then accepts no logged exception whatever.
class Intro : public BoardTable, public testing::WithParamInterface<std::string> {};

TEST_P(Intro, FliesThroughTheOpenDoorsAndEndsOnThePawnAtTheTopOfTheStairs) {
    Harness::StartMatch({.board = GetParam()});
    ASSERT_TRUE(Stage::RunUntil([] { return Director().IsCameraAnimationRunning(); }));
    // For as long as the flight runs, the human's pawn is blocked and the board's own camera is
    // off, as the flight has a camera of its own. Both are checked for the reverse at the end.
    EXPECT_TRUE(TheBoard().IsPawnOfPlayerBlocked(Human()));
    EXPECT_FALSE(Director().m_Camera->IsEnabled());

    const Object& eye = Director().GetAnimationById("IntroSequence", false).Camera()->Self();
    const Object& doors = Stage::At("MainDoors");
    const Object& hallDoors = Stage::At("Foyer/Shell/Doors");
    // Shut, a leaf faces along the hall; open, it stands across it.
    const auto isAjar = [&](const char* leaf) {
        // Below 0.35 the leaf has turned at least some 69 degrees away from the hall's direction.
        // The absolute value lets it swing to either side.
        return std::abs(glm::dot(hallDoors.Find(leaf)->Forward(), hallDoors.Forward())) < 0.35f;
    };
    Stage::Run(0.5f);
    EXPECT_TRUE(doors.Get<Animator>()->CurrentState().Is("Shut"));
    EXPECT_TRUE(hallDoors.Get<Animator>()->CurrentState().Is("Shut"));
    EXPECT_FALSE(isAjar("Left"));
    // In the space of the doors, z passes 0 as the eye crosses their plane. At that moment it must
    // be within 0.5 of the middle and lower than 1.7, so that it goes through the opening and not
    // through the frame.
    ASSERT_TRUE(Stage::RunUntil([&] { return doors.ToLocal(eye.Position()).z > 0; }));
    EXPECT_LT(std::abs(doors.ToLocal(eye.Position()).x), 0.5f);
    EXPECT_LT(doors.ToLocal(eye.Position()).y, 1.7f);
    EXPECT_TRUE(doors.Get<Animator>()->CurrentState().Is("Open"));

    // The hall's own doors swing open before the flight reaches them.
    ASSERT_TRUE(Stage::RunUntil([&] { return hallDoors.ToLocal(eye.Position()).z > -0.3f; }));
    EXPECT_TRUE(hallDoors.Get<Animator>()->CurrentState().Is("Open"));
    EXPECT_TRUE(isAjar("Left"));
    EXPECT_TRUE(isAjar("Right"));

    ASSERT_TRUE(Stage::RunUntil([] { return !Director().IsCameraAnimationRunning(); }));
    const Object& camera = Director().m_Camera->Self();
    EXPECT_TRUE(Director().m_Camera->IsEnabled());
    // A cosine above 0.98 means that the pawn is within about 11 degrees of the centre of the
    // view.
    EXPECT_GT(glm::dot(camera.Forward(), Normalised(PawnOf(1).WorldLocation() - camera.Position())), 0.98f);
    EXPECT_FALSE(TheBoard().IsPawnOfPlayerBlocked(Human()));
}

// Compares by the channel that differs most and ignores alpha. A difference of 24 still counts as
// the same colour, one of 25 does not.
bool Differs(Pixel a, Pixel b) {
    constexpr int kNoticeable = 24;
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kNoticeable;
}

// Takes pictures with and without the board's scenery at the same instant. Where hiding the
// scenery changes a pixel that the flight's own house covers, the scenery was showing through the
// house.
TEST_P(Intro, ShowsNoRoomOrHallOfTheBoardThroughTheHouseFrontOrItsEntranceHall) {
    Window window{{.width = 270, .height = 480, .visibility = Window::Visibility::Offscreen}};
    Harness::StartMatch({.board = GetParam()});
    Camera& eye = *Director().GetAnimationById("IntroSequence", false).Camera();
    // The grounds and the front steps belong in the picture; the rooms and the corridors come into it only as the
    // entrance hall is lifted away.
    std::vector<Ref<MeshRenderer>> scenery;
    for (const Ref<Scenery>& part : Scenes::FindAll<Scenery>(Search::All))
        if (part->Self().Name() != "Outside")
            std::ranges::move(part->Self().FindAllInChildren<MeshRenderer>(Search::All), std::back_inserter(scenery));
    // With nothing collected, both pictures would be equal and the test would pass without having
    // looked at anything.
    ASSERT_GT(scenery.size(), 10u);
    const auto showScenery = [&](bool shown) {
        for (const Ref<MeshRenderer>& renderer : scenery)
            renderer->SetEnabled(shown);
    };

    const Object& entranceHall = Stage::At("Foyer/Shell");
    int looks = 0;
    // Looks every 6 frames, a tenth of a second, until the entrance hall leaves its resting
    // height. The captures within one look have no step between them, so they show the same frame
    // of the flight.
    for (; Director().IsCameraAnimationRunning() && entranceHall.LocalPosition().y == 0; Stage::Step(6), ++looks) {
        const Bitmap seen = window.Capture();
        showScenery(false);
        const Bitmap without = window.Capture();
        showScenery(true);
        // The flight's own house alone, against a colour that it does not use.
        const auto [layers, background] = std::pair(eye.layers, eye.background);
        // The background is given in floats and read back below as the bytes 0, 255, 0, 255.
        // Layers and background are put back before the next step, or the next look would see only
        // the house.
        std::tie(eye.layers, eye.background) = std::pair(LayerNamed("Flight"), Color{0, 1, 0, 1});
        const Bitmap house = window.Capture();
        std::tie(eye.layers, eye.background) = std::pair(layers, background);

        int throughHouse = 0;
        for (std::size_t i = 0; i < seen.Pixels().size(); ++i)
            throughHouse +=
                Differs(house.Pixels()[i], Pixel{0, 255, 0, 255}) && Differs(seen.Pixels()[i], without.Pixels()[i]);
        EXPECT_LE(throughHouse, 2) << "at " << looks * 0.1f << " s";
    }
    // More than 30 looks are over 3 s of flight, which rules out a loop that ended at once.
    EXPECT_GT(looks, 30);
}

// Names each instance after its board, so the board names have to be unique and valid as parts of
// a test name.
INSTANTIATE_TEST_SUITE_P(Boards, Intro, testing::ValuesIn(Harness::ContentBoardNames()),
                         [](const auto& board) { return board.param; });

using CameraDirector = BoardTable;

TEST_F(CameraDirector, AChaseThatStartsWhileTimeStandsStillGoesOnAfterwards) {
    Start();
    EXPECT_THAT([] { Director().GetLocatorById("birdeye"); },
                testing::ThrowsMessage<std::invalid_argument>("CameraLocator [birdeye] not found!"));

    Director().FollowPawnOfPlayer(Human(), {6, 6});
    // Time stops before the chase has had a frame to run in, and for 5 frames nothing may advance.
    // Afterwards it must still pass through its approach and come to an end, in that order.
    Time::SetScale(0);
    Stage::Step(5);
    Time::SetScale(1);
    EXPECT_TRUE(Stage::RunUntil([] { return Director().IsCameraApproaching(); }, 3));
    EXPECT_TRUE(Stage::RunUntil([] { return !Director().IsCameraInTransition(); }, 3));
}

TEST_F(CameraDirector, AChaseThatStartsWhereItWouldEndIsApproachingAtOnce) {
    Start();
    Director().FollowPawnOfPlayer(Human(), {6, 6});
    ASSERT_TRUE(Stage::RunUntil([] { return !Director().IsCameraInTransition(); }, 5));

    // The camera has come to rest on its point by the pawn, and the pawn has not moved since.
    Director().FollowPawnOfPlayer(Human(), {6, 6});
    // With no distance left to cover, the chase must still report its approach before it ends, or
    // whoever waits for the approach would wait for ever.
    EXPECT_TRUE(Stage::RunUntil([] { return Director().IsCameraApproaching(); }, 1));
    EXPECT_TRUE(Stage::RunUntil([] { return !Director().IsCameraInTransition(); }, 1));
}

} // namespace
} // namespace KVB::Dravik::Board
