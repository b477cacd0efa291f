/*
 * Checks how a drawn map, with room, passage and connection lines below it, is parsed into a plan,
 * and how a faulty one is reported. Both tests start from one sound cottage and alter a piece of
 * it through CottageWith, so a different result comes from that piece. Faults must arrive as
 * exceptions whose message begins with the source's name, line and column.
 */
#include "board/plan/FloorPlan.h"

#include "engine/core/DataNode.h"

#include <gmock/gmock.h>

namespace KVB::Dravik::Board {
namespace {

const std::string kCottage = "AAAABBBB\n"
                             "AAAABBBB\n"
                             "AaAABBbB\n"
                             "........\n"
                             "  =S\n"
                             "\n"
                             "room A Back Parlour\n"
                             "room B Pantry\n"
                             "passage A B\n"
                             "connection A B\n";

// The text to replace must occur in the cottage, and its first occurrence is the one changed. If
// it is missing, find gives npos and replace throws std::out_of_range.
std::string CottageWith(std::string_view from, std::string_view to) {
    return std::string(kCottage).replace(kCottage.find(from), from.size(), to);
}

TEST(FloorPlan, CountsFromTheSouthWestAndFindsDoorsAndShortcuts) {
    const FloorPlan plan = FloorPlan::Parse(CottageWith("Pantry\n", "Pantry\r\n"), "cottage");

    // Tiles count from 0, rows upwards from the lowest map line, so the S in the fifth line is (3,
    // 0).
    EXPECT_EQ(plan.Staircase(), TileLocation(3, 0));
    EXPECT_TRUE(plan.At({7, 0}).IsOutside()) << "a short line ends in void";
    ASSERT_EQ(plan.Rooms().size(), 2u);
    EXPECT_EQ(plan.Rooms()[0].name, "Back Parlour");
    EXPECT_EQ(plan.Rooms()[1].name, "Pantry");
    EXPECT_EQ(plan.Rooms()[1].doors.at(0).cell, TileLocation(6, 2));
    EXPECT_EQ(plan.Rooms()[1].doors.at(0).side, Direction::South);
    EXPECT_EQ(plan.Passages().at(0).to, 1);
    // A and B meet between columns 3 and 4 on rows 2 to 4; the opening takes the middle row.
    EXPECT_EQ(plan.Connections().at(0).opening.cell, TileLocation(3, 3));
    EXPECT_EQ(plan.Connections().at(0).opening.Beyond(), TileLocation(4, 3));
}

TEST(FloorPlan, ABrokenPlanNamesTheLineAndColumn) {
    const struct {
        const char *from, *to, *message;
    } cases[] = {
        {"AaAABBbB", "AaAAB?bB", "cottage:3:6: unknown mark '?'"},
        {"AAAABBBB\nAaAA", "AaAABBBB\nAAAA", "cottage:2:2: a door needs one corridor tile"},
        {"BBbB", "BBBB", "cottage:3:5: room B has no door"},
        {"  =S", "  =.", "cottage:1:1: the map has no staircase"},
        {"  =S", "S =S", "cottage:5:4: the map has more than one staircase"},
        {"........", "....#...", "cottage:4:6: no way leads here"},
        {"room B Pantry\n", "", "cottage:3:5: room B has no name"},
        {"room B", "room A", "cottage:8:6: the room is named twice"},
        {"passage A B", "passage A F", "cottage:9:11: the map has no room F"},
        {"passage A B", "passage B B", "cottage:9:11: a room cannot lead to itself"},
        {"passage A B", "tunnel A B", "cottage:9:1: expected"},
        {"AAAABBBB\nAAAABBBB\nAaAA", "AAA#BBBB\nAAA#BBBB\nAaA#", "cottage:10:1: the rooms share no wall"},
    };
    for (const auto& broken : cases)
        EXPECT_THAT([&] { FloorPlan::Parse(CottageWith(broken.from, broken.to), "cottage"); },
                    testing::ThrowsMessage<Engine::ContentError>(testing::StartsWith(broken.message)));
}

} // namespace
} // namespace KVB::Dravik::Board
