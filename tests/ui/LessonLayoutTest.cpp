/*
 * Shows each lesson of the tutorial at three window widths, and checks that its paper is centred
 * and that taps can dismiss it.
 */
#include "HintMatch.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Canvas.h"
#include "harness/Match.h"
#include "harness/Menus.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik {
namespace {

class LessonLayout : public HintMatch {};

TEST_F(LessonLayout, EveryLessonIsCentredAcrossTheWindowAtEveryWidth) {
    Harness::StartMatch({.seats = {Harness::kHuman, AI::AIType::Easy, AI::AIType::Easy}});
    Harness::PlayUntil(ActionType::RollDice);
    FTUEController& lessons = *Match().FTUEController();
    std::vector<std::string> names;
    for (const Ref<Object>& lesson : lessons.Self().Children())
        if (lesson->Find("Panel"))
            names.push_back(lesson->Name());
    // Guards against an empty list, with which the loops below would pass without checking
    // anything.
    ASSERT_GT(names.size(), 10u);

    // The widest window is shown as 720 by 960.
    for (const Vec2& window : {Vec2(540, 960), Vec2(720, 960), Vec2(1280, 960)}) {
        Screen::FitWindow(window.x, window.y);
        Stage::Run(0.5f);
        for (const std::string& name : names) {
            SCOPED_TRACE(fmt::format("{} at {}", name, window.x));
            // Forgets which lessons have been shown, so that the same one can appear again at the
            // next width.
            lessons.ResetFTUE(false);
            ASSERT_TRUE(lessons.ShowBanner(name));
            Stage::Run(1);
            const Object& paper = Stage::At(name + "/Panel/Paper");
            std::vector<float> xs;
            for (const Vec3& corner : paper.WorldCorners())
                xs.push_back(WidgetToScreen(paper, corner).x);
            // The left margin must equal the right one within a pixel. Screen::Size is used and
            // not `window.x`, because the window of 1280 is shown 720 wide.
            EXPECT_NEAR(std::ranges::min(xs), Screen::Size().x - std::ranges::max(xs), 1);
            EXPECT_GT(std::ranges::min(xs), 0);

            // These lessons ask a question, which has to be answered before taps can end them.
            if (name.starts_with("Booster"))
                Harness::TapButton(name + "/Panel/Options/NoThanks");
            for (int page = 0; page < 5 && lessons.IsBusy(); ++page) {
                Stage::Tap(Screen::Size() / 2.0f);
                Stage::Run(0.2f);
            }
            ASSERT_FALSE(lessons.IsBusy());
        }
    }
    // Puts back the usual window for the tests that follow.
    Screen::FitWindow(540, 960);
}

} // namespace
} // namespace KVB::Dravik
