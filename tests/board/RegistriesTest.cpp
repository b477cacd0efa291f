/*
 * Checks the lookups for characters, boards and room pictures, and the room visuals that rest on
 * them. The registry tests boot the program and read the controllers held by MainController,
 * passing through a match where the contents depend on one. The RoomVisuals tests work on a
 * started table, and the last test steps a single animated object frame by frame.
 */
#include "board/BoardTable.h"

#include "board/characters/CharacterController.h"
#include "board/themes/BoardModelContainer.h"
#include "board/themes/RoomController.h"
#include "board/visuals/Props.h"
#include "board/visuals/RoomImagesController.h"
#include "board/visuals/RoomLabelController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Text.h"
#include "game/DravikCardMetaData.h"

namespace KVB::Dravik::Board {
namespace {

TEST(CharacterController, HoldsEitherTheMenusPicturesOrThoseOfTheMatch) {
    Harness::Boot();
    const CharacterController& characters = *MainController::Characters();
    // Loading goes on over several frames, so the lookups below must wait until it has finished.
    ASSERT_TRUE(Stage::RunUntil([&] { return characters.State() == CharacterController::STATE::eFinished; }));
    ASSERT_EQ(characters.NumCharacters(), 24);
    for (int id = 1; id <= 24; ++id) {
        EXPECT_EQ(characters.GetCharacterIdByCardId(1000 + id), id);
        EXPECT_EQ(characters.GetCharacterFrontEndByCharacter(characters.GetCharacterById(id))->m_Id, id);
    }
    // An unknown card gives an empty result, while asking for a picture set that is not held
    // throws.
    EXPECT_FALSE(characters.GetCharacterByCardId(2001));
    EXPECT_THROW(characters.GetCharacterInGameById(7), std::out_of_range);

    // The match swaps the two sets: character 12 now has an in-game picture, and the front-end
    // ones are gone. Character 1 takes no part in a match that starts from 7, so it still throws.
    Harness::StartMatch({.firstCharacter = 7});
    EXPECT_EQ(characters.GetCharacterInGameById(12)->m_CharacterCard->m_Id, 1012);
    EXPECT_THROW(characters.GetCharacterInGameById(1), std::out_of_range);
    EXPECT_THROW(characters.GetCharacterFrontEndByIndex(0), std::out_of_range);

    // Leaving swaps them back, seen through the same controller reference as before.
    Harness::LeaveMatch();
    EXPECT_TRUE(characters.GetCharacterFrontEndByIndex(0));
    EXPECT_THROW(characters.GetCharacterInGameById(12), std::out_of_range);
}

TEST(CharacterController, OnlyNorthAmericaCallsHestleMister) {
    // A controller of its own, so loading the names for another region leaves the shared one
    // alone.
    CharacterController characters;
    characters.LoadCharacterMetaData(true);
    EXPECT_EQ(characters.GetCharacterById(5)->Name(), "MrHestle");
    characters.LoadCharacterMetaData(false);
    EXPECT_EQ(characters.GetCharacterById(5)->Name(), "RevHestle");
    // An index is a place in the list and not an id: index 3 holds character 11.
    EXPECT_EQ(characters.GetCharacterByIndex(3)->m_Id, 11);
}

TEST(BoardModelContainer, ListsTheThemesByIdEachWithNineRoomsAndAStaircase) {
    Harness::Boot();
    const BoardModelContainer& boards = *MainController::BoardsMetaData();
    ASSERT_EQ(boards.NumberOfBoards(), 3);
    for (int index = 0; index < 3; ++index) {
        const auto theme = boards.GetBoardByIndex(index);
        EXPECT_EQ(theme, boards.GetBoardByBoardId(std::to_string(5001 + index)));
        ASSERT_EQ(theme->m_Rooms.size(), 10u);
        // Each board has its own hundred of room cards: the last room of the third board is 3101 +
        // 200 + 8 = 3309. The tenth entry, the staircase, is left out here but is included in the
        // picture checks below.
        for (int room = 0; room < 9; ++room)
            EXPECT_EQ(theme->m_Rooms[room]->m_CardRoom->m_Id, 3101 + 100 * index + room);
        for (const auto& room : theme->m_Rooms) {
            EXPECT_TRUE(Resources::Load<Sprite>(room->m_roomImageName)) << room->Path();
            EXPECT_TRUE(Resources::Load<Texture>(room->m_roomNightImageName)) << room->Path();
        }
    }
    // A number that no board has gives an empty result, but text that is not wholly a number
    // throws.
    EXPECT_FALSE(boards.GetBoardByBoardId("7"));
    EXPECT_THROW(boards.GetBoardByBoardId("5001x"), std::invalid_argument);
    EXPECT_THROW(boards.GetBoardByIndex(3), std::out_of_range);

    // The tests and tools that visit every board visit these.
    std::vector<int> visited;
    for (const Harness::ContentBoard& board : Harness::ContentBoards())
        visited.push_back(board.id);
    EXPECT_THAT(visited, testing::ElementsAre(5001, 5002, 5003));
    EXPECT_EQ(Harness::BoardNamed("liner").style, "Liner");
}

using RoomVisuals = BoardTable;

TEST_F(RoomVisuals, LabelsNameTheirRoomsStayOverThemAndTakeTheirHighlight) {
    Start();
    RoomLabelController& labels = *MainController::GameController()->RoomController()->m_RoomLabelController;
    const auto all = labels.Self().FindAllInChildren<RoomLabel>();
    ASSERT_EQ(all.size(), 9u);
    const auto lookOf = [&](int room) { return all[room]->Self().Get<Animator>()->CurrentState().name; };
    EXPECT_EQ(lookOf(0), "Hidden");

    for (const int lit : {0, 1}) {
        // Clears the first pass's highlight; otherwise room 0 would still be lit in the second
        // pass, where it must look plain.
        TheBoard().ResetRoomHighlights();
        all[lit]->Room()->SetHighlight(true);
        labels.UpdateAndShowRoomLables();
        Director().MoveToPawn(PawnOf(1), Transition::SCurve, 2);
        Stage::Run(0.5f);
        EXPECT_EQ(lookOf(lit), "Highlighted");
        EXPECT_EQ(lookOf(1 - lit), "Plain");
    }
    EXPECT_EQ(all[1]->Self().FindInChildren<Text>()->GetText(), "Chapel");
    // The label and its room are seen by different cameras, so the two are compared in screen
    // pixels, after the view has been sent to a pawn.
    const Vec2 label = Director().m_UICamera->WorldToScreen(all[1]->Self().Position());
    EXPECT_LT(glm::distance(label, OnScreen(RoomAt('B')->RoomLabelLocator()->Position())), 0.5f);
}

TEST_F(RoomVisuals, PicturesAreFoundByCardAndBlurredAtAQuarterOfTheirSize) {
    Start();
    RoomImagesController& images = *Scenes::FindFirst<RoomImagesController>();
    EXPECT_EQ(images.LoadRoomBackground(-1)->Path(), "Rooms/Manor/Staircase_Night");
    // Card 3201 belongs to the second board, so the manor's pictures have no entry for it.
    EXPECT_FALSE(images.LoadRoomBackground(3201));
    EXPECT_FALSE(images.LoadRoomBackgroundDetail(3201));

    EXPECT_EQ(images.CreateBlurredSprite(*images.LoadRoomBackground(3101))->Size(), Vec2(270, 480));
    EXPECT_EQ(images.m_BlurMaterial().GetVector("_Parameter"), Vec4(1.75f, -1.75f, 0, 0));
}

TEST(AnimatedRotation, SwingsThereAndBackAndTurnsRoundMidway) {
    Stage::Load(R"({"name": "Lid", "components": {"AnimatedRotation": {"m_RotateAmount": -120}}})");
    Object& lid = Stage::At("Lid");
    const auto swingFor = [&](int frames) {
        lid.Get<AnimatedRotation>()->StartAnimating();
        Stage::Step(frames);
        // Brings the angle into -180 to 180, so a lid reported at 240 reads as -120.
        return std::remainder(lid.LocalEuler().z, 360.0f);
    };
    // Each start heads for the other end from wherever the lid is. After the full swing to -120,
    // 15 frames are half the way back, -60. The next start turns round there, and 15 frames cover
    // half of what is left to -120, giving -90. The last one turns round again and has time to
    // reach 0.
    EXPECT_NEAR(swingFor(40), -120, 0.01f);
    EXPECT_NEAR(swingFor(15), -60, 1);
    EXPECT_NEAR(swingFor(15), -90, 1);
    EXPECT_NEAR(swingFor(40), 0, 0.01f);
}

} // namespace
} // namespace KVB::Dravik::Board
