/*
 * Builds small boards from rows of characters and checks the paths, reaches, spawn points and
 * complaints that come from them. `LoadBoard` turns the rows into a scene, and `Shown` and `Reach`
 * turn lists of tiles into text, so that an expectation fixes their order and repetitions too.
 * Where an error is expected, a `Stage::LogRecorder` has to exist before the call that logs it.
 */
#include "board/BoardController.h"
#include "board/RoomConnection.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik::Board {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Rows from north to south: '.' is free, 'S' a staircase, 'P' a spawn point and '^' has a wall to its north.
BoardController& LoadBoard(const std::vector<std::string>& rows) {
    std::string tiles;
    for (int y = 0; y < std::ssize(rows); ++y) {
        // Tiles count `y` from the south, so the last row is read first: in {"...", "^.."} the '^'
        // is the tile at (0, 0), walled off from (0, 1).
        for (int x = 0; const char mark : rows[rows.size() - 1 - y]) {
            const char* type = mark == 'S' ? "Staircase" : mark == 'P' ? "SpawnPoint" : "Free";
            // A space makes no tile but still moves `x` on, so tiles after a gap keep their
            // column. The column is also the sub type, which tells spawn points apart.
            if (mark != ' ')
                tiles += fmt::format(R"({}{{"components": {{"BoardTile": {{"m_TileLocation": [{}, {}], "m_Type": "{}",
                                        "m_SubType": {}, "m_WallToNorth": {}}}}}}})",
                                     tiles.empty() ? "" : ",", x, y, type, x, mark == '^');
            ++x;
        }
    }
    Stage::Load(R"({"name": "Board", "components": {"BoardController": {}}, "children": [)" + tiles + "]}");
    return *Stage::At("Board").Get<BoardController>();
}

std::string Shown(const BoardNavigator::Tiles& tiles) {
    std::string text;
    for (const Ref<BoardTile>& tile : tiles)
        text += tile->Location().ToString();
    return text;
}

std::string Reach(BoardController& board, const std::vector<TileLocation>& starts, int distance, bool exclude = false) {
    BoardNavigator::Tiles tiles;
    board.Navigator().GetNearestTiles(tiles, starts, distance, exclude);
    return Shown(tiles);
}

TEST(BoardNavigator, PathsGoRoundWallsAndPawns) {
    BoardController& board = LoadBoard({"...", "^.."});
    // The wall was given to (0, 0) as its northern one; the neighbour has to know it as its
    // southern one.
    EXPECT_TRUE(board.GetBoardTile(TileLocation(0, 1))->HasWall(Direction::South));
    EXPECT_EQ(Shown(board.Navigator().GetPath({0, 0}, {0, 1})), "[0|0][1|0][1|1][0|1]");
    EXPECT_EQ(Shown(board.Navigator().GetPath({2, 0}, {2, 0})), "[2|0]");

    Stage::LogRecorder errors(LogType::Error);
    // With the wall in place, (1, 1) is the last way to (0, 1), so a pawn there closes the path.
    // Of the three calls below just the one that ends on the pawn logs an error; no way through
    // and a target off the board give an empty path quietly.
    board.GetBoardTile(TileLocation(1, 1))->Occupy(3);
    EXPECT_THAT(board.Navigator().GetPath({0, 0}, {0, 1}), IsEmpty());
    EXPECT_THAT(board.Navigator().GetPath({0, 0}, {9, 9}), IsEmpty());
    EXPECT_THAT(board.Navigator().GetPath({0, 0}, {1, 1}), IsEmpty());
    EXPECT_THAT(errors.lines,
                ElementsAre("[BoardNavigator] Failed to create path from [0|0] to [1|1]. End tile is occupied!"));
}

TEST(BoardNavigator, APathHoldsThirtyTwoTilesAtMost) {
    // The start counts as well: from 0 to 32 are 33 tiles, one too many, and from 0 to 31 are 32.
    BoardController& board = LoadBoard({std::string(33, '.')});
    Stage::LogRecorder errors(LogType::Error);
    EXPECT_THAT(board.Navigator().GetPath({0, 0}, {32, 0}), IsEmpty());
    EXPECT_THAT(errors.lines, ElementsAre("[BoardNavigator] Cannot build path. Path Tile Buffer too small!"));
    EXPECT_EQ(board.Navigator().GetPath({0, 0}, {31, 0}).size(), 32u);
}

TEST(BoardNavigator, ATargetTooFarAwayIsNoErrorWhileANearerOneServes) {
    BoardNavigator& navigator = LoadBoard({std::string(40, '.')}).Navigator();
    Stage::LogRecorder errors(LogType::Error);
    const std::vector<TileLocation> starts{{2, 0}};
    // The path to 39 would need 38 tiles. The targets at 3 and 1 tie with two tiles each, and the
    // one listed first is expected.
    EXPECT_EQ(Shown(navigator.GetShortestPath(starts, {{{39, 0}, {3, 0}, {1, 0}}})), "[2|0][3|0]");
    EXPECT_THAT(errors.lines, IsEmpty());

    // Both targets are out of range now, yet one error is expected for the whole call, not one for
    // each target.
    EXPECT_THAT(navigator.GetShortestPath(starts, {{{39, 0}, {38, 0}}}), IsEmpty());
    EXPECT_THAT(errors.lines, ElementsAre(testing::HasSubstr("Path Tile Buffer too small")));
}

TEST(BoardNavigator, TheStaircaseIsFreeButOnlyForThoseWhoStartOffTheBoard) {
    BoardController& board = LoadBoard({"PSS..", " .  P"});
    // From the spawn point, (1, 0) and (3, 1) are one step away although staircase tiles lie
    // between. From the board itself the staircase is closed, so (1, 0) reaches nothing and (3, 1)
    // its one free neighbour, not the spawn point at (4, 0).
    EXPECT_EQ(Reach(board, {{0, 1}}, 1), "[1|0][3|1]");
    EXPECT_EQ(Reach(board, {{1, 0}}, 9), "");
    EXPECT_EQ(Reach(board, {{3, 1}}, 9), "[4|1]");
}

TEST(BoardNavigator, AReachKeepsItsRepetitionsAndMayLeaveOutItsStarts) {
    BoardController& board = LoadBoard({"..", ".."});
    EXPECT_EQ(Reach(board, {{0, 0}}, 0), "");
    // The tile at (1, 1) can be reached by way of either neighbour and is listed for both.
    EXPECT_EQ(Reach(board, {{0, 0}}, 2), "[0|1][1|0][1|1][1|1]");
    // Each start is a neighbour of the other and so is listed as reached, unless starts are
    // excluded.
    EXPECT_EQ(Reach(board, {{0, 0}, {1, 0}}, 1), "[0|1][1|0][0|0][1|1]");
    EXPECT_EQ(Reach(board, {{0, 0}, {1, 0}}, 1, true), "[0|1][1|1]");
}

TEST(BoardController, GivesThePreferredSpawnPointOrElseTheFirstFreeOne) {
    BoardController& board = LoadBoard({"PP."});
    for (const int expected : {1, 0}) {
        const Ref<BoardTile> tile = board.GetFreeSpawnPoint(1);
        EXPECT_EQ(tile->SubType(), expected);
        // Taking the tile drives the next round: first the preferred 1 is given, then 0, and after
        // the loop none is left.
        tile->Occupy(7);
    }
    EXPECT_FALSE(board.GetFreeSpawnPoint(1));
}

TEST(BoardTile, TwoOnOneLocationAreRefused) {
    Stage::LogRecorder exceptions(LogType::Exception);
    Stage::Load(R"({"components": {"BoardTile": {"m_TileLocation": [4, -7]}}},
                   {"components": {"BoardTile": {"m_TileLocation": [4, -7]}}})");
    Stage::Step();
    // Both tiles complain, not just the later one, so neither counts as the rightful owner of the
    // place.
    const auto complaint = HasSubstr("[BoardTile] Tile at [4|-7] is invalid!");
    EXPECT_THAT(exceptions.lines, ElementsAre(complaint, complaint));
    // The height is ignored, and halves are rounded away from zero on both axes: 2.5 to 3 and -2.5
    // to -3.
    EXPECT_EQ(TileLocationOf({2.5f, 7, -2.5f}), TileLocation(3, -3));
}

TEST(SecretPassage, ABrokenOneSaysWhyAndLeadsNowhere) {
    const auto room = [](int id, std::string_view passageTo) {
        return fmt::format(R"({{"components": {{"Room": {{"m_RoomId": {0}}}}}, "children": [
            {{"name": "Passage{0}", "components": {{"SecretPassage": {{"m_PassageToRooms": [{1}]}}}}}}]}},)",
                           id, passageTo);
    };
    const Stage::LogRecorder errors(LogType::Error);
    // Each text from `room` ends in a comma, so another object must follow. Room 4 does that, and
    // its lack of a passage is what breaks the passage of room 3.
    Stage::Load(room(1, "2, 9") + room(2, "1, 2") + room(3, "4") + R"({"components": {"Room": {"m_RoomId": 4}}})");
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("own room"), HasSubstr("Missing secret passage in the room 4"),
                                          HasSubstr("at least one valid connected room")));

    std::vector<Ref<Room>> reached;
    for (const char* passage : {"Passage1", "Passage2", "Passage3"})
        Stage::At(passage).Get<SecretPassage>()->GetConnectedRooms(reached);
    // The calls share one list, and just room 2 is expected in it, from the first passage. The
    // second names its own room beside room 1 and so does not lead even to room 1.
    EXPECT_THAT(RoomExtensions::GetCardIds(reached), ElementsAre(2));
}

} // namespace
} // namespace KVB::Dravik::Board
