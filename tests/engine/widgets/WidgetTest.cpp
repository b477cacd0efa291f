/*
 * Feeds taps, drags and wheel turns to widgets and checks which of them react. Load builds a
 * canvas, makes each button add its name to clicks and steps one frame; the tests then aim with
 * Spot, which turns canvas units from the middle into screen pixels. The string in clicks thus
 * shows which buttons fired and in what order.
 */
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "support/Stage.h"

using namespace Engine;
using Stage::At;

namespace {

/// Catches the pointer and draws nothing.
struct Pad : Graphic {
    Pad() { hit = true; }
    void Draw(WidgetBatch&, Color) const override {}
};

REGISTER_TYPE(Pad);

class Widgets : public testing::Test, public Owner {
protected:
    void Load(std::string_view widgets, std::string_view others = R"({"name": "None"})") {
        Stage::Load(fmt::format(R"({{"name": "Eye", "components": {{"Camera": {{"projection": "Canvas"}}}}}},
            {{"name": "Canvas", "components": {{"Canvas": {{"camera": "/Eye"}}}}, "children": [{}]}}, {})",
                                widgets, others));
        for (const Ref<Button>& button : Scenes::FindAll<Button>())
            button->onClick.Add({this, [this, button] { clicks += button->Self().Name(); }});
        Stage::Step();
    }

    /// The screen position of a point counted in canvas units from the middle.
    static Vec2 Spot(float x, float y) { return Screen::Size() / 2.0f + Vec2(x, y) * Screen::PixelsPerCanvasUnit(); }

    std::string clicks;
};

TEST_F(Widgets, TheCanvasGrowsFromItsReferenceSizeAndWiderWindowsGetBars) {
    Load("");
    // The reference size is 1080 by 1920. A window of 900 by 2100 keeps the width, and the height
    // becomes 2100 * 1080 / 900 = 2520; a very wide one stops at 3 to 4, which is 1440 by 1920.
    for (const auto& [window, canvas] : {std::pair{Vec2(900, 2100), Vec2(1080, 2520)}, {{3000, 1000}, {1440, 1920}}}) {
        Screen::FitWindow(window.x, window.y);
        Stage::Step();
        EXPECT_LT(glm::distance(At("Canvas").Size(), canvas), 0.1f);
        EXPECT_LT(glm::distance(WidgetToScreen(At("Canvas"), At("Canvas").WorldCorners()[2]), Screen::Size()), 0.1f);
    }
}

TEST_F(Widgets, ATapGoesToTheTopmostHitThatNoMaskOrGroupLetsThrough) {
    Load(R"({"name": "B", "rect": {"size": 800}, "components": {"Pad": {}, "Button": {}}},
            {"name": "Window", "rect": {"size": 200}, "components": {"Mask": {}}, "children": [
              {"name": "M", "rect": {"size": 600}, "components": {"Button": {}}, "children": [{"rect": "fill", "components": {"Pad": {}}}]}]},
            {"name": "G", "rect": "fill", "components": {"Pad": {}, "Button": {}, "CanvasGroup": {"hit": false}}})",
         R"({"name": "S", "position": [0, 700, 500], "components": {"BoxCollider": {"size": 100}, "Button": {}}})");
    // At the middle G lets the tap through and M's inner pad passes it up to M. At 250 M would
    // still reach, but its mask ends at 100, so B gets it. At 700 only the box in the world is
    // left, and at -700 there is nothing.
    for (const Vec2& spot : {Spot(0, 0), Spot(250, 0), Spot(0, 700), Spot(0, -700)})
        Stage::Tap(spot);
    EXPECT_EQ(clicks, "MBS");

    // Pressing on M and letting go over B clicks neither.
    Stage::Drag(Spot(0, 0), Spot(250, 0));
    // A button that is switched off still blocks the tap, so B below must not get it.
    At("M").Get<Button>()->SetInteractable(false);
    Stage::Tap(Spot(0, 0));
    EXPECT_EQ(clicks, "MBS");
}

TEST_F(Widgets, AListScrollsUnderADragWithoutClickingAndComesToRestAtItsEnd) {
    Load(
        R"({"name": "View", "rect": {"size": [400, 600]}, "components": {"Pad": {}, "ScrollView": {"content": "List"}}, "children": [
              {"name": "List", "rect": "fill-top", "components": {"ListLayout": {"spacing": 20, "stretch": true}, "SizeFitter": {}}, "children": [
                {"name": "R", "rect": {"height": 300}, "components": {"Pad": {}, "Button": {}}}]}]})");
    for (int i = 0; i < 4; ++i)
        At("R").Clone(&At("List"));
    At("List").Child(2)->SetActive(false);
    Stage::Step();
    // Five rows with one inactive leave four: 4 * 300 + 3 * 20 = 1260. The view shows 600 of that,
    // so the list can move by 660 at most.
    EXPECT_EQ(At("List").Size(), Vec2(400, 1260));

    // The drag covers just 190 units, and the list must glide on to its end and stop there. It
    // starts on a button, yet scrolling must not count as a click.
    Stage::Drag(Spot(0, 100), Spot(0, 290), 4);
    Stage::Run(3);
    EXPECT_EQ(clicks, "");
    EXPECT_FLOAT_EQ(At("List").AnchoredPosition().y, 660);

    Input::FeedWheel({0, 5});
    Stage::Run(3);
    EXPECT_EQ(At("View").Get<ScrollView>()->Fraction(), 0);
}

TEST_F(Widgets, AFlickTurnsOnePageAndASlowNudgeNone) {
    Load(
        R"({"name": "View", "rect": {"size": 800}, "components": {"Pad": {}, "ScrollView": {"content": "Row", "axis": "Horizontal", "snap": true}}, "children": [
              {"name": "Row", "rect": "left", "components": {"GridLayout": {"columns": 3, "cellSize": 800}, "SizeFitter": {"width": true}},
               "children": [{"rect": {}}, {"name": "Second", "rect": {}}, {"rect": {}}]}]})");
    Stage::Drag(Spot(0, 0), Spot(-150, 0), 5);
    Stage::Run(2);
    // The distance is the same as before but spread over many more steps, so the list falls back
    // to the page it was on.
    Stage::Drag(Spot(0, 0), Spot(-150, 0), 90);
    Stage::Run(2);

    EXPECT_EQ(At("View").Get<ScrollView>()->Page(), 1);
    EXPECT_NEAR(At("Second").Position().x, 0, 0.01f);
}

TEST_F(Widgets, ASliderFollowsThePointerWithinItsLimits) {
    Load(
        R"({"name": "S", "rect": {"size": [400, 100]}, "components": {"Pad": {}, "Slider": {"max": 8, "handle": "Knob"}},
             "children": [{"name": "Knob", "rect": {"size": 50}}]})");
    Stage::Tap(Spot(100, 0));
    // The slider spans -200 to 200, so x 100 is three quarters of the way: 0.75 * 8 = 6.
    EXPECT_NEAR(At("S").Get<Slider>()->Value(), 6, 0.01f);
    EXPECT_NEAR(At("Knob").Position().x, 100, 0.1f);

    // The pointer leaves the slider both sideways and upwards; the drag still counts, and the
    // value stops at 0.
    Stage::Drag(Spot(100, 0), Spot(-500, 300));
    EXPECT_EQ(At("S").Get<Slider>()->Value(), 0);
}

} // namespace
