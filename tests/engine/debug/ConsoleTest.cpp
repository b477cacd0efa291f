/*
 * Runs console lines as text and checks the text that comes back, then draws debug views with and
 * without a console. Commands, variables and views are registered with an owner and go when it
 * does.
 */
#include "engine/debug/Console.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/Window.h"
#include "support/Stage.h"

namespace Engine {
namespace {

using testing::HasSubstr;

TEST(Console, ReadsSetsAndRefuses) {
    const Owner owner;
    int dice = 3;
    Console::AddVariable(owner.Life(), "Dice", dice);
    Console::AddProperty(owner.Life(), "Region", [] { return std::string("GB"); });

    EXPECT_EQ(Console::Execute("dice"), "3");
    // Names match in any case, and blanks around the name and the value are dropped. A successful
    // set answers with the new value.
    EXPECT_EQ(Console::Execute("  DICE  12 "), "12");
    EXPECT_THAT(Console::Execute("Dice 4x"), HasSubstr("whole number"));
    EXPECT_EQ(dice, 12);
    // The property was added with a getter alone, so it can be read but not set.
    EXPECT_THAT(Console::Execute("Region DE"), HasSubstr("cannot be set"));
    EXPECT_THAT(Console::Execute(""), HasSubstr("no command"));
}

TEST(Console, ACommandEndsWithItsOwnerEvenWhileItRuns) {
    auto owner = std::make_unique<Owner>();
    Console::AddCommand(owner->Life(), "Leave", [&] {
        // Destroys the owner from within its own command. The name is gone at once, while the call
        // in progress still finishes and answers "Done".
        owner.reset();
        EXPECT_THAT(Console::Names(), testing::Not(testing::Contains("Leave")));
    });
    EXPECT_EQ(Console::Execute("Leave"), "Done");
    EXPECT_THAT(Console::Execute("Leave"), HasSubstr("no command"));
}

TEST(DebugGui, RunsOnlyWithTheConsoleAndSurvivesAFailingView) {
    const Owner owner;
    int passes = 0;
    DebugGui::OnDraw().Add({&owner, [&] {
                                DebugGui::Panel([&] {
                                    DebugGui::Row([] { EXPECT_FALSE(DebugGui::Button("P1")); });
                                    ++passes;
                                    throw std::runtime_error("a broken view");
                                });
                            }});
    const Stage::LogRecorder exceptions(LogType::Exception);
    // Outside a window's drawing the panel does not run its content, nor does it in the window
    // without a console, so a single pass and a single logged exception remain.
    DebugGui::OnDraw()();
    for (const bool console : {false, true})
        Window({.visibility = Window::Visibility::Offscreen, .console = console}).Draw();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(exceptions.lines.size(), 1u);
}

} // namespace
} // namespace Engine
