/*
 * Plays moves on whole boards by way of taps, and checks where pawns, camera, lights, labels and
 * weapons end up. `EveryBoard` runs its tests on each board that the harness names, while the
 * tests of `Manor` count on the tiles and rooms of one board. Moves and fades take frames, so a
 * test has to run the stage before it reads their result. A tap counts just when a listener is
 * registered and interactable tiles are lit before it.
 */
#include "board/BoardTable.h"

#include "board/RoomConnection.h"
#include "board/dice/DiceController.h"
#include "board/pawns/TokenOutliner.h"
#include "board/visuals/RoomLightAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/debug/Console.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Text.h"
#include "game/WeaponController.h"
#include "shell/UIController.h"

namespace KVB::Dravik::Board {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using State = Pawn::MovementState;

// Keeps the reported tiles in order, so that a repeated or unwanted tap shows up as well as a
// missing one.
struct Taps final : Owner, IBoardInteraction {
    void OnBoardTilePressed(TileLocation location) override { locations.push_back(location); }

    std::vector<TileLocation> locations;
};

class EveryBoard : public BoardTable, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        Start(GetParam());
        TheBoard().Dice()->Hide();
        TheBoard().RegisterListener(&m_Taps);
    }

    /// Lights the whole board from above, taps a spot on it and follows the pawn there, as a move does. `watch` sees
    /// each frame of the walk.
    std::vector<State> MoveByTapping(
        Vec3 spot, const std::function<void()>& watch = [] {}) {
        // The camera jumps without a transition, so that `OnScreen` below works from the view in
        // which the tap lands.
        Director().MoveToLocator("BirdEye", Transition::None, 0);
        // A path holds 32 tiles with its start, so 31 steps are the longest walk there is.
        TheBoard().HighlightTilesForPawnMovement(Human(), 31, true, false);
        Stage::Step(2);
        Stage::Tap(OnScreen(spot));
        // Emptying the list keeps this tap out of the next move, and `at` throws if the board
        // reported none.
        const TileLocation target = std::exchange(m_Taps.locations, {}).at(0);

        Director().FollowPawnOfPlayer(Human(), target);
        // The pawn sets off only once the camera is on its way to it, so that the walk is seen
        // from its beginning.
        EXPECT_TRUE(Stage::RunUntil([] { return Director().IsCameraApproaching(); }));
        TheBoard().MovePawnOfPlayer(Human(), target);
        std::vector<State> states;
        EXPECT_TRUE(Stage::RunUntil([&] {
            watch();
            // A state that lasts many frames is noted once, and one that comes back later is noted
            // again, so the list is the course of the walk.
            if (states.empty() || states.back() != PawnOf(1).MoveState())
                states.push_back(PawnOf(1).MoveState());
            // Both have to be done, since the camera may still be moving when the pawn stands.
            return !PawnOf(1).IsMoving() && !Director().IsCameraInTransition();
        }));
        TheBoard().DimTiles();

        // The distance from the middle as a share of the screen, where 0.5 is the edge: below 0.2
        // the pawn is between 30% and 70% of the width and of the height.
        const Vec2 offCentre = glm::abs(OnScreen(PawnOf(1).WorldLocation()) / Screen::Size() - 0.5f);
        EXPECT_LT(std::max(offCentre.x, offCentre.y), 0.2f) << "the camera has lost the pawn";
        return states;
    }

    // Taps the room at its weapon locator and expects the pawn on one of its seats: the seat must
    // name pawn 1 as its occupier and lie exactly where the pawn stands.
    std::vector<State> MoveInto(
        Ref<Room> room, const std::function<void()>& watch = [] {}) {
        std::vector<State> states = MoveByTapping(room->WeaponLocator()->Position(), watch);
        EXPECT_EQ(PawnOf(1).CurrentRoom(), room);
        EXPECT_TRUE(std::ranges::any_of(room->Self().FindAllInChildren<PawnLocator>(), [](const auto& seat) {
            return seat->Occupier() == 1 && seat->WorldLocation() == PawnOf(1).WorldLocation();
        }));
        return states;
    }

    Taps m_Taps;
};

// The legs build on each other: corridor, the passage's room, the room beyond it, both ends of a
// connection and the same corridor tile again. Each leg starts where the one before it ended.
TEST_P(EveryBoard, APawnWalksToATappedTileAndTakesDoorsAndBothKindsOfShortcut) {
    Stage::LogRecorder errors(LogType::Error);
    std::vector<Ref<BoardTile>> reach;
    TheBoard().GetBoardTilesPlayerReaches(reach, Human(), 8, false);
    // Tiles of other types are dropped, so that the goal is a plain tile to stand on. At least one
    // must be left for `back`.
    std::erase_if(reach, [](const auto& tile) { return tile->Type() != TileType::Free; });
    const Ref<BoardTile> corridor = reach.back();

    MoveByTapping(corridor->WorldLocation());
    EXPECT_EQ(PawnOf(1).GridLocation(), corridor->Location());
    EXPECT_TRUE(corridor->IsOccupied());

    const auto passage = Scenes::FindFirst<SecretPassage>();
    std::vector<Ref<Room>> beyond;
    passage->GetConnectedRooms(beyond);
    MoveInto(passage->Self().FindInParents<Room>());
    EXPECT_FALSE(corridor->IsOccupied());
    // The hatch's lid falls shut over the pawn that goes down, and opens again once it is up at the other end.
    const auto lidOf = [](const SecretPassage& end) { return (end.Self().Find("Lid")->LocalRotation() * kForward).z; };
    // An open lid gives the cosine of 72 degrees, about 0.31, and a shut one gives -1.
    const float open = std::cos(glm::radians(72.0f));
    const Ref<SecretPassage> exit = passage->GetOppositePassage(*beyond.at(0));
    // Overwritten in each frame below, so the last one counts, when the lid has had time to fall.
    // If the pawn never goes below it stays empty, and the 0 put in its place fails the check for
    // -1.
    std::optional<float> lidWhileBelow;
    EXPECT_THAT(MoveInto(beyond.at(0),
                         [&] {
                             if (PawnOf(1).MoveState() == State::TravelToOtherSecretPassage)
                                 lidWhileBelow = lidOf(*passage);
                             // Checked in each frame of the walk, since the lid at the far end
                             // must not move at all.
                             EXPECT_NEAR(lidOf(*exit), open, 1e-4f);
                         }),
                ElementsAre(State::GotoSecretPassage, State::EnterSecretPassage, State::TravelToOtherSecretPassage,
                            State::ExitSecretPassage, State::EnterRoom, State::WaitingForAnimToComplete, State::Idle));
    EXPECT_NEAR(lidWhileBelow.value_or(0), -1, 1e-4f);
    EXPECT_NEAR(lidOf(*passage), open, 1e-4f);

    const auto connection = Scenes::FindFirst<RoomConnection>();
    // This leg leaves by a door and has to end in room A, because the connection to room B can be
    // taken just from there.
    EXPECT_THAT(MoveInto(TheBoard().GetRoom(connection->RoomA())), Contains(State::ExitingRoomToGrid));
    EXPECT_THAT(MoveInto(TheBoard().GetRoom(connection->RoomB())), Contains(State::ExitingRoomToRoomConnection));

    MoveByTapping(corridor->WorldLocation());
    EXPECT_EQ(PawnOf(1).GridLocation(), corridor->Location());
    // Leaving a room has to give its seat back, or the seats would run out after some visits.
    EXPECT_TRUE(std::ranges::all_of(Scenes::FindAll<PawnLocator>(), &PawnLocator::IsFree));
    EXPECT_THAT(errors.lines, testing::IsEmpty());
}

TEST_P(EveryBoard, TheLightsGoDownInTheRoomsOutOfReachAndComeBackAfterTheMove) {
    // What a room's lights dim: its solids and its lamps' glow, and its floors wherever they are drawn.
    const auto fadesOf = [](char room) {
        std::vector<float> fades;
        for (const auto& material : RoomAt(room)->Self().Get<RoomLightAnimator>()->RoomMaterials())
            fades.push_back(material->GetFloat("_LutFadeAmount"));
        return fades;
    };
    const auto light = [&](std::vector<int> rooms) {
        // The lights follow this entry of the database, and the half second after it lets their
        // fade finish.
        MainController::UI()->Database().SetIntArray("HighlightedRoomCardIds", std::move(rooms));
        Stage::Run(0.5f);
    };
    // `Each` holds for an empty list too, so without this a room that had lost its materials would
    // pass.
    ASSERT_GE(fadesOf('A').size(), 2u);

    light({RoomAt('B')->CardId(), RoomAt('E')->CardId()});
    for (const char room : {'A', 'C', 'D', 'F', 'G', 'H', 'I'}) {
        // Brightness and fade are two sides of one value: a quarter of the light left is a fade of
        // three quarters.
        EXPECT_EQ(RoomAt(room)->Self().Get<RoomLightAnimator>()->Brightness(), 0.25f) << room;
        EXPECT_THAT(fadesOf(room), Each(0.75f)) << room;
    }
    for (const char room : {'B', 'E'})
        EXPECT_THAT(fadesOf(room), Each(0.0f)) << room;
    for (const Ref<SecretPassage>& passage : Scenes::FindAll<SecretPassage>()) {
        const Ref<Room> room = passage->Self().FindInParents<Room>();
        const bool isLit = room == RoomAt('B') || room == RoomAt('E');
        // The lid hangs in its room's tree but has a material to be checked by itself; it must dim
        // with that room and not with the one at the other end.
        EXPECT_EQ(passage->Self().Find("Lid")->Get<MeshRenderer>()->GetMaterial()->GetFloat("_LutFadeAmount"),
                  isLit ? 0 : 0.75f)
            << "the lid in " << room->Self().Name();
    }

    light({});
    for (const char room : {'A', 'B', 'I'})
        EXPECT_THAT(fadesOf(room), Each(0.0f)) << room;
}

TEST_P(EveryBoard, AllOfItShowsBetweenTheBarsAtEveryAspect) {
    for (const auto& [width, height] : {std::pair(1080, 2520), {1080, 1920}, {1440, 1920}}) {
        Screen::FitWindow(width, height);
        Stage::Step();
        // The bars take 330 at one end and 300 at the other, so a screen 1920 high leaves 1290 for
        // the board.
        const Rect free{0, 330, Screen::Size().x, Screen::Size().y - 330 - 300};
        // Every tile and every cell of a room has a collider.
        for (const Ref<BoxCollider>& cell : TheBoard().Self().FindAllInChildren<BoxCollider>())
            for (const Vec3& corner : {Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0, 0, 0.5f)})
                ASSERT_TRUE(free.Contains(OnScreen(cell->Self().ToWorld(cell->centre) + corner)))
                    << cell->Self().Path();
    }
}

// The board's name becomes part of the test's name, for which GoogleTest takes just letters,
// digits and underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(Boards, EveryBoard, testing::ValuesIn(Harness::ContentBoardNames()),
                         [](const auto& board) { return board.param; });

// The tile numbers and room letters in these tests hold for the board that `Start` loads when it
// is given no name.
class Manor : public BoardTable {
    void SetUp() override { Start(); }
};

TEST_F(Manor, AStraightRunIsOneLargeHopAndTheDestinationIsReservedAtOnce) {
    Pawn& pawn = PawnOf(1);
    pawn.TeleportTo({4, 14});
    pawn.MoveTo(TileLocation(9, 14));
    // No frame has run since `MoveTo`, so the start is given up and the goal taken by the call
    // itself. Otherwise two pawns could choose the same tile while one is under way.
    EXPECT_FALSE(TheBoard().GetBoardTile(TileLocation(4, 14))->IsOccupied());
    EXPECT_TRUE(TheBoard().GetBoardTile(TileLocation(9, 14))->IsOccupied());

    std::vector<std::string> poses;
    ASSERT_TRUE(Stage::RunUntil([&] {
        const std::string pose(pawn.Self().Get<Animator>()->CurrentState().name);
        if (poses.empty() || poses.back() != pose)
            poses.push_back(pose);
        return !pawn.IsMoving();
    }));
    // One crouch, flight and landing for all five tiles; a hop for each tile would repeat the
    // three.
    EXPECT_THAT(poses, ElementsAre("Idle", "Crouch", "Fly", "Land", "Idle"));
    EXPECT_EQ(pawn.WorldLocation(), Vec3(9, 0, 14));
}

TEST_F(Manor, APawnIsBlockedOnlyWithoutAFreeTileOrAShortcut) {
    EXPECT_FALSE(TheBoard().IsPawnOfPlayerBlocked(Human()));
    EXPECT_TRUE(TheBoard().IsPawnOfPlayerBlocked(MainController::GameSettings().GetPlayerByCharacter(2).PlayerId))
        << "it has yet to climb the stairs";
    EXPECT_THROW(TheBoard().IsPawnOfPlayerBlocked(99), std::invalid_argument);

    // The Long Gallery and the Chapel have one door each, and the Chapel a passage as well.
    PawnOf(2).TeleportTo({4, 16});
    // With pawn 2 at the door of C and pawn 3 at that of B, C is shut, while B still has its
    // passage.
    PawnOf(3).TeleportTo({12, 21});
    PawnOf(1).TeleportToRoom(RoomAt('C'));
    EXPECT_TRUE(TheBoard().IsPawnOfPlayerBlocked(Human()));
    PawnOf(1).TeleportToRoom(RoomAt('B'));
    EXPECT_FALSE(TheBoard().IsPawnOfPlayerBlocked(Human()));

    // No tile can be lit past the blocked door, so the count is 0, yet two rooms are: the pawn's
    // own and the one that the passage leads to.
    EXPECT_EQ(TheBoard().HighlightTilesForPawnMovement(Human(), 12, true, true), 0);
    EXPECT_THAT(TheBoard().GetHighlightedRooms(), ElementsAre(RoomAt('B'), RoomAt('I')));
    TheBoard().DimTiles();
    EXPECT_THAT(TheBoard().GetHighlightedRooms(), testing::IsEmpty());
}

TEST_F(Manor, APawnWithNoWayToARoomIsPutOnOneOfItsSeats) {
    PawnOf(2).TeleportTo({4, 16});
    PawnOf(1).MoveTo(RoomAt('C')->Doors().at(0));
    // No frame has run, so the pawn was put there by the call and is not waiting for the way to
    // clear.
    EXPECT_FALSE(PawnOf(1).IsMoving());
    EXPECT_EQ(PawnOf(1).WorldLocation(), RoomAt('C')->Self().FindInChildren<PawnLocator>()->WorldLocation());
}

TEST_F(Manor, TheNearestDoorIsTheOneWithTheShortestPath) {
    PawnOf(1).TeleportTo({12, 15});
    EXPECT_EQ(TheBoard().FindNearestDoorToRoom(*RoomAt('D'), Human()), TileLocation(10, 18));
    // Each pawn stands on the tile beside a door: (11, 18) shuts the door at (10, 18), and (5, 18)
    // later the one at (6, 18). With both shut the answer is `Invalid`, not the nearer of the two.
    PawnOf(2).TeleportTo({11, 18});
    EXPECT_EQ(TheBoard().FindNearestDoorToRoom(*RoomAt('D'), Human()), TileLocation(6, 18));
    PawnOf(3).TeleportTo({5, 18});
    EXPECT_EQ(TheBoard().FindNearestDoorToRoom(*RoomAt('D'), Human()), TileLocation::Invalid);
}

TEST_F(Manor, OnlyLitInteractableTilesReachAListenerAndATriggerRunsOut) {
    TheBoard().Dice()->Hide();
    Taps taps;
    TheBoard().RegisterListener(&taps);
    TheBoard().OnBoardTilePressed({6, 6});
    Stage::Step(2);

    const Ref<BoardTile> tile = TheBoard().GetBoardTile(TileLocation(6, 7));
    Stage::Tap(OnScreen(tile->WorldLocation()));
    // Lit alone is not enough: this call does not make the tile interactable, so the tap after it
    // goes unreported like the one before.
    TheBoard().HighlightTile(tile->Location());
    Stage::Tap(OnScreen(tile->WorldLocation()));
    EXPECT_THAT(taps.locations, testing::IsEmpty());

    TheBoard().HighlightTiles({6, 6}, 1, true);
    Stage::Tap(OnScreen(tile->WorldLocation()));
    EXPECT_THAT(taps.locations, ElementsAre(tile->Location()));
    EXPECT_TRUE(tile->Selected());
    // Nothing is tapped or dimmed here; the selection has to end by itself as time goes on.
    EXPECT_TRUE(Stage::RunUntil([&] { return !tile->Selected(); }, 2));
}

TEST_F(Manor, ATouchBesideTheLitSquaresChoosesTheNearestWithinAFingertip) {
    TheBoard().Dice()->Hide();
    Director().MoveToLocator("BirdEye", Transition::None, 0);
    Taps taps;
    TheBoard().RegisterListener(&taps);
    // The lit tile nearest to the taps is (6, 7), whose square ends at 7.5. The tap at 7.7 falls
    // on the unlit (6, 8), 0.7 from the lit tile's centre, and still counts for it; the one at 11
    // is 4 away and counts for none.
    TheBoard().HighlightTiles({6, 6}, 1, true);
    Stage::Step(2);

    // Most of a square beyond the lit one, on a square that is not lit; then well away from them all.
    Stage::Tap(OnScreen(Vec3(6, 0, 7.7f)));
    Stage::Tap(OnScreen(Vec3(6, 0, 11)));
    EXPECT_THAT(taps.locations, ElementsAre(TileLocation(6, 7)));
}

TEST_F(Manor, ThePawnsDeveloperViewLabelsEachPawnWithItsStateFacingTheCamera) {
    // Looked up anew at each use, since the label may not exist before the view is switched on.
    const auto label = [] { return PawnOf(1).Self().Find("PawnLabel"); };
    EXPECT_FALSE(label() && label()->IsActive());

    Console::Execute("DrawPawnPaths true");
    Stage::Run(0.1f);
    ASSERT_TRUE(label() && label()->IsActive());
    EXPECT_EQ(label()->Position(), PawnOf(1).Self().Position() + kUp * 1.8f);
    EXPECT_EQ(label()->FindInChildren<Text>()->GetText(), "Pawn 1: Idle\nOnGrid, room <none>");
    // The turn left over between label and camera is almost none, so the text is parallel to the
    // screen and not mirrored.
    EXPECT_LT(glm::angle(label()->Rotation() * glm::inverse(Camera::Main()->Self().Rotation())), 1e-3f);

    PawnOf(1).TeleportToRoom(RoomAt('A'));
    Stage::Run(0.1f);
    EXPECT_EQ(label()->FindInChildren<Text>()->GetText(),
              fmt::format("Pawn 1: Idle\nInRoom, room {}", RoomAt('A')->RoomId()));

    Console::Execute("DrawPawnPaths false");
    Stage::Run(0.1f);
    EXPECT_FALSE(label()->IsActive());
}

TEST_F(Manor, OnlyOnePawnIsOutlinedAtATime) {
    const auto outlineOf = [](int id) { return PawnOf(id).Self().Get<TokenOutliner>()->CurrentState(); };
    // The wish is remembered: `Highlight` is not called again, yet the outline passes to pawn 2
    // once it has come up the stairs. Until then pawn 1 keeps it.
    PawnOf(2).Highlight(true);
    Stage::Run(1);
    EXPECT_EQ(outlineOf(1), TokenOutliner::State::Outlined);
    EXPECT_EQ(outlineOf(2), TokenOutliner::State::NoOutline) << "it is still downstairs";

    PawnOf(2).EnterMainStairCase();
    Stage::Run(2);
    EXPECT_EQ(outlineOf(1), TokenOutliner::State::NoOutline);
    EXPECT_EQ(outlineOf(2), TokenOutliner::State::Outlined);
}

TEST_F(Manor, AWeaponHidesOnlyTheOneThatIsStillInItsRoom) {
    // Gives the name of the model in the room, or an empty text if it shows none.
    const auto shownIn = [](char room) {
        const Ref<Object> model =
            RoomAt(room)->WeaponLocator()->FindIf([](Object& object) { return object.Parent()->Name() == "Weapon"; });
        return model ? model->Name() : "";
    };
    WeaponController& weapons = *MainController::Weapons();
    weapons.MoveWeaponToRoom(2001, RoomAt('A')->RoomId());
    weapons.MoveWeaponToRoom(2001, RoomAt('B')->RoomId());
    // Weapon 2001 was in A before but has moved on, so the arrival of 2002 there must not hide it
    // in B.
    weapons.MoveWeaponToRoom(2002, RoomAt('A')->RoomId());
    EXPECT_EQ(shownIn('A'), "FireIron");
    EXPECT_EQ(shownIn('B'), "LetterOpener");

    weapons.MoveWeaponToRoom(2006, RoomAt('B')->RoomId());
    // The second move finds the weapon in the room already, and it must not hide itself as the one
    // that was there before.
    weapons.MoveWeaponToRoom(2006, RoomAt('B')->RoomId());
    EXPECT_EQ(shownIn('B'), "Crossbow");
}

} // namespace
} // namespace KVB::Dravik::Board
