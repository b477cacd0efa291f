/*
 * Checks on the liner that the waiting dice stand over drawn tiles at three screen shapes, 9:16,
 * 9:21 and 3:4. For each shape the window is fitted first and the dice are hidden and shown again,
 * so that they are placed for the new size.
 */
#include "board/BoardTable.h"

#include "board/dice/Dice.h"
#include "board/dice/DiceController.h"
#include "engine/scene/Screen.h"

namespace KVB::Dravik::Board {
namespace {

class DiceOverTheBoard : public BoardTable {
protected:
    // The window's size outlasts the test, so it is set back here for the tests that follow, even
    // if an expectation failed.
    void TearDown() override {
        BoardTable::TearDown();
        Screen::FitWindow(540, 960);
    }
};

TEST_F(DiceOverTheBoard, WaitOnTheLinersDeckAndNotOverTheSeaOnEveryScreen) {
    Start("liner");
    DiceController& rig = *TheBoard().Dice();
    for (const Vec2& window : {Vec2(1080, 1920), Vec2(1080, 2520), Vec2(1440, 1920)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        rig.Hide();
        Stage::Run(0.5f);
        const std::vector faces{3, 4};
        rig.Show(faces, true);
        Stage::Run(0.5f);
        for (const Ref<Dravik::Dice>& die : rig.Self().FindAllInChildren<Dravik::Dice>()) {
            // Each die stands over the ship: its middle, and its faces half way out from it.
            const Vec3 middle = die->Self().Position();
            for (const Vec3& corner :
                 {Vec3(0), Vec3(-.5f, 0, -.5f), Vec3(.5f, 0, -.5f), Vec3(-.5f, 0, .5f), Vec3(.5f, 0, .5f)})
                EXPECT_TRUE(TheBoard().IsDrawn(TileLocationOf(middle + corner))) << middle.x << ", " << middle.z;
        }
    }
}

} // namespace
} // namespace KVB::Dravik::Board
