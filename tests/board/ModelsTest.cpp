/*
 * Checks the text format of models, the furnished houses built from it and the light baked for
 * them. The first tests build small toys from text and compare vertices, marks, lamps and messages
 * with values worked out by hand. FurnishedHouse then loads the real boards and looks down on
 * their furniture for blocked places, and the last test bakes a two-room hut whose lamp and sun
 * have different colours.
 */
#include "board/plan/SourceText.h"
#include "board/scenery/LightBaker.h"
#include "harness/Boards.h"

#include <gmock/gmock.h>

namespace KVB::Dravik::Board {
namespace {

Model BuildFrom(const std::string& text, ModelLibrary& library) {
    library.Add("toys", "paint red #FF0000\npaint blue #0000FF glows\n" + text);
    return library.Build("Toy");
}

TEST(ModelLibrary, AppliesMovesFromLeftToRightToShapesLampsAndMarks) {
    ModelLibrary library;
    const Model toy = BuildFrom("model Peg colour=red\n"
                                "  box 1 2 1 colour\n"
                                "  mark tip at 0,2,1\n"
                                "  lamp 3 .5 colour\n"
                                "model Toy\n"
                                "  Peg blue at 4,0@90*2 mirror x // one to each side\n",
                                library);

    ASSERT_EQ(toy.marks.size(), 2u);
    // The tip at (0, 2, 1) is doubled to (0, 4, 2), turned by 90 degrees to (2, 4, 0) and moved by
    // 4 to (6, 4, 0). The mirror then adds a copy at x = -6, which is why there are two marks.
    EXPECT_LT(glm::distance(toy.marks[0].position, Vec3(6, 4, 0)), 1e-4f);
    EXPECT_LT(glm::distance(toy.marks[1].position, Vec3(-6, 4, 0)), 1e-4f);
    // The lamp's second number scales its colour: blue times 0.5. Index 1 is the mirrored copy.
    EXPECT_EQ(toy.lamps.at(1).light, Vec3(0, 0, 0.5f));
    EXPECT_LT(glm::distance(toy.solids.Measure().max, Vec3(5, 4, 1)), 1e-4f);
    // The blue given where Peg is used replaces the default red and brings its glow along.
    EXPECT_EQ(toy.solids.vertices.at(0).colour, (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(toy.solids.vertices.at(0).glow, 1);
}

TEST(ModelLibrary, AFaultNamesTheLineAndColumn) {
    const std::pair<std::string, std::string> cases[] = {
        {"  box 1 1 1 green", "toys:4:13: unknown paint 'green'"},
        {"  box 1 one 1 red", "toys:4:9: expected a number"},
        {"  box 1 1 1", "toys:4:11: the line ends too early"},
        {"  Wardrobe", "toys:4:3: unknown shape or model 'Wardrobe'"},
        {"  Toy", "toys:4:3: the model contains itself"},
        {"  ball 1 red around 100000", "toys:4:21: expected a count"},
        {"  ball 1 red sideways 1", "toys:4:14: expected at,"},
        {"  rod 1 0,0 0,0 red", "toys:4:13: a tube needs two different points"},
        {"model Toy", "toys:4:7: the model is defined twice"},
    };
    for (const auto& [line, message] : cases) {
        // Each case needs a fresh library, because BuildFrom adds the same paints and the model
        // Toy again.
        ModelLibrary library;
        EXPECT_THAT([&] { BuildFrom("model Toy\n" + line, library); },
                    testing::ThrowsMessage<ContentError>(testing::StartsWith(message)));
    }
}

TEST(ModelLibrary, ARoundRingAndACapLieOnTheSurfacesTheyNameAndAreShadedSmooth) {
    ModelLibrary library;
    const Model toy = BuildFrom("model Toy\n"
                                "  ring 2 .25 round sides 48 red\n"
                                "  dome 1 30 sides 48 blue at 0,5,0\n",
                                library);
    int ringCorners = 0, capCorners = 0;
    for (const Vertex& corner : toy.solids.vertices) {
        // Blue glows and red does not, so the glow tells the dome's corners from the ring's.
        if (corner.glow == 0) {
            // Out from the circle at the heart of the ring's section.
            const Vec3 heart = 2.0f * Normalised(Vec3(corner.position.x, 0, corner.position.z));
            ASSERT_NEAR(glm::distance(corner.position, heart), 0.25f, 1e-4f);
            ASSERT_GT(glm::dot(corner.normal, Normalised(corner.position - heart)), 0.99f);
            ++ringCorners;
        } else {
            const Vec3 out = corner.position - Vec3(0, 5, 0);
            ASSERT_NEAR(glm::length(out), 1, 1e-4f);
            // The cap reaches 30 degrees from the top of a unit sphere, so none of its corners
            // lies lower than cos 30, about 0.866, above the centre.
            ASSERT_GE(out.y, std::cos(glm::radians(30.0f)) - 1e-4f);
            ASSERT_GT(glm::dot(corner.normal, out), 0.99f);
            ++capCorners;
        }
    }
    // The checks above sit in a loop, and would pass unnoticed if a shape had no corners.
    EXPECT_GT(ringCorners, 48 * 12);
    EXPECT_GT(capCorners, 48 * 3);
}

TEST(ModelLibrary, EveryModelOfTheGameBuilds) {
    for (const std::string& name : ModelLibrary::Shared().Names())
        EXPECT_NO_THROW(ModelLibrary::Shared().Build(name)) << name;
}

class FurnishedHouse : public testing::TestWithParam<std::pair<std::string, std::string>> {
protected:
    // These three must stay in this order: members are initialised as declared, the plan reads the
    // file name and the house reads the plan.
    const std::string m_File = "boards/" + GetParam().first + ".txt";
    const FloorPlan m_Plan = FloorPlan::Parse(ReadContentFile(m_File), m_File);
    const House m_House{m_Plan, ModelLibrary::Shared(), GetParam().second};
};

TEST_P(FurnishedHouse, LeavesEverySeatDoorWeaponAndTileClear) {
    const Rect area{-1, -1, 21, 31};
    // Holds the greatest height found over each cell, seen from above; cells with nothing over
    // them stay at 0. The hall and the rooms share it, so furniture reaching in from next door
    // counts too.
    Raster tops(area, 0);
    const auto survey = [&](const Model& model) {
        tops.Cover(
            model.solids, [](Vec3 point) { return Vec2(point.x, point.z); },
            [&](int column, int row, float height) { tops(column, row) = std::max(tops(column, row), height); });
    };
    survey(m_House.hall);
    for (const House::Room& room : m_House.rooms)
        survey(room.model);
    // Tests the middle and four points a quarter of a unit around it. Something flat, say 0.1
    // high, is not in the way.
    const auto isClear = [&](Vec3 place) {
        for (const Vec2& offset : {Vec2(0), Vec2(0.25f, 0), Vec2(-0.25f, 0), Vec2(0, 0.25f), Vec2(0, -0.25f)})
            if (tops.At(Vec2(place.x, place.z) + offset) > 0.15f)
                return false;
        return true;
    };

    for (const TileLocation tile : m_Plan.Locations())
        EXPECT_TRUE(!m_Plan.At(tile).IsTile() || isClear(CentreOf(tile))) << "tile " << tile.ToString();

    for (int index = 0; index < std::ssize(m_House.rooms); ++index) {
        const House::Room& room = m_House.rooms[index];
        EXPECT_EQ(room.seats.size(), 6u);
        std::vector<Vec3> places = room.seats;
        places.push_back(room.weapon);
        for (const Vec3& place : places) {
            SCOPED_TRACE(fmt::format("{} at {},{}", m_Plan.Rooms()[index].name, place.x, place.z));
            // Tile centres lie on whole numbers, so rounding gives the tile: x = 3.4 is in column
            // 3. The house must keep its rooms in the plan's order for the index to match.
            EXPECT_EQ(m_Plan.At({int(std::lround(place.x)), int(std::lround(place.z))}).room, index);
            EXPECT_TRUE(isClear(place));
            // Each place finds itself, so a count of 1 means no other lies within 0.7; two equal
            // places would give 2.
            EXPECT_EQ(std::ranges::count_if(places, [&](Vec3 other) { return glm::distance(place, other) < 0.7f; }), 1);
        }
    }
}

/// Each board as it is furnished, and the first also as plainly as the board's template furnishes it.
std::vector<std::pair<std::string, std::string>> Furnishings() {
    std::vector<std::pair<std::string, std::string>> houses;
    for (const Harness::ContentBoard& board : Harness::ContentBoards())
        houses.emplace_back(board.name, board.style);
    houses.emplace_back(Harness::ContentBoards().front().name, "Plain");
    return houses;
}

// Tests are named by style, as the first board appears twice and names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Boards, FurnishedHouse, testing::ValuesIn(Furnishings()),
                         [](const auto& board) { return board.param.second; });

TEST(LightBaker, WallsCastShadowsAndLampsStayInTheirRoom) {
    ModelLibrary library;
    // The lamp shines red and the sun, set below, green, so each channel of the map tells of one
    // source.
    library.Add("hut", "paint plaster #FFFFFF\npaint red #FF0000\n"
                       "model Hut.A\n  lamp 9 1 red at 3,1,3\n"
                       "model Hut.B\n  box .2 1 3 plaster at 5,3\n");
    const FloorPlan plan =
        FloorPlan::Parse("AAAABBBB\nAAAABBBB\nAaAABBbB\n........\n   S\n\nroom A A\nroom B B\n", "hut");
    const House house(plan, library, "Hut");
    const Lighting lighting{.sunDirection = {1, -1, 0}, .indoorSun = {0, 1, 0}, .indoorSky = kBlack};
    const LightBaker baker(house, lighting, {-0.5f, -0.5f, 8, 5});
    const Bitmap map = baker.BakeMap();
    const auto lightAt = [&](Vec2 place) {
        const glm::ivec2 cell = Raster(baker.Area(), 0).CellAt(place);
        // The bitmap's rows run opposite to the raster's: cell row 0 is the bitmap's last row.
        return map.At(cell.x, map.Height() - 1 - cell.y);
    };

    // The wall between the rooms is at x = 3.5. The lamp at x = 3 lights the near side and must
    // leave no red beyond it.
    EXPECT_GT(lightAt({3.3f, 3}).r, 100);
    EXPECT_EQ(lightAt({3.7f, 3}).r, 0);
    // The sun falls at 45 degrees towards +x. The box ends at x = 5.1 and is 1 high, so its shadow
    // reaches 6.1, covering 5.7 but not 6.5.
    EXPECT_EQ(lightAt({5.7f, 3}).g, 0);
    EXPECT_GT(lightAt({6.5f, 3}).g, 100);
}

} // namespace
} // namespace KVB::Dravik::Board
