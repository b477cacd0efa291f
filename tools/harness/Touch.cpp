/*
 * Feeds presses, moves and releases to the input and runs frames so that the engine acts on them.
 * Every wait comes down to `Step`, which calls the stepper that was set, or else `Runtime::Step`.
 * `TapButton` joins the parts: `SpotOn` hit-tests points across the control, `ScrollTowards` pulls
 * the list while none is in reach, and the tap follows once the spot holds still.
 */
#include "harness/Touch.h"

#include "engine/Runtime.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ScrollView.h"

namespace KVB::Dravik::Harness {

using namespace Engine;

namespace {

constexpr float kEntranceSeconds = 0.4f;
/// Longer than any slide of a page or a panel.
constexpr float kSettleSeconds = 0.6f;
constexpr double kPatienceSeconds = 10;

std::function<void()> s_Stepper;

/// `part` runs from -0.5 to 0.5 across the widget.
Vec2 PointOf(const Object& widget, Vec2 part) {
    const Rect box = widget.LocalRect();
    return WidgetToScreen(widget, widget.ToWorld(Vec3(box.Centre() + part * box.Size(), 0)));
}

bool Reaches(Vec2 screen, const Object& widget) {
    // Clamping leaves a point on the screen unchanged, so any difference means that it lies
    // outside.
    if (screen != glm::clamp(screen, Vec2(0), Screen::Size()))
        return false;
    const Ref<Object> target = Pointer::PressTarget(Pointer::HitTest(screen).object);
    return target && (target->IsWithin(widget) || widget.IsWithin(*target));
}

/// Pulls a list by a quarter of its height, and holds it still before letting go so that it does not fly on.
void ScrollTowards(const Object& widget, const ScrollView& list) {
    const Vec2 middle = CentreOf(list.Self());
    // The finger moves away from the side on which the widget lies, and the content follows it: a
    // widget with the greater y is pulled towards the lesser.
    const Vec2 end = PointOf(list.Self(), {0, CentreOf(widget).y > middle.y ? -0.25f : 0.25f});
    Input::FeedPress(middle);
    // Frames 0 to 10 carry the finger to the end, and frames 11 to 29 hold it there.
    for (int frame = 0; frame < 30; ++frame) {
        Input::FeedMove(Lerp(middle, end, std::min(frame / 10.0f, 1.0f)));
        Step();
    }
    Input::FeedRelease(end);
    Step(2);
}

} // namespace

void SetStepper(std::function<void()> stepper) {
    s_Stepper = std::move(stepper);
}

void Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        s_Stepper ? s_Stepper() : Runtime::Step();
}

void Run(float seconds) {
    // Rounds to whole frames, so less than half a step runs none.
    Step(static_cast<int>(std::lround(seconds / Runtime::kFixedStep)));
}

void RunUntil(const std::function<bool()>& condition, std::string_view what, double seconds) {
    // The condition is tested first, so one that already holds costs no frame.
    for (const double deadline = Time::RealNow() + seconds; !condition(); Step())
        if (Time::RealNow() > deadline)
            throw std::runtime_error(fmt::format("Waited in vain for {}.", what));
}

bool IsShown(std::string_view path) {
    return static_cast<bool>(Scenes::Find(path));
}

Object& Widget(std::string_view path) {
    const Ref<Object> widget = Scenes::Find(path);
    if (!widget)
        throw std::runtime_error(fmt::format("\"{}\" is not on the screen.", path));
    return *widget;
}

Object& Await(std::string_view path) {
    RunUntil([path] { return IsShown(path); }, path);
    Object& widget = Widget(path);
    Run(kEntranceSeconds);
    return widget;
}

Vec2 CentreOf(const Object& widget) {
    return PointOf(widget, Vec2(0));
}

std::optional<Vec2> SpotOn(const Object& widget) {
    // Fractions of the size from the middle, where 0.5 would be the edge. The middle comes first,
    // then the rest of its row, then the other rows: 25 points at most.
    constexpr float kParts[]{0, 0.2f, -0.2f, 0.42f, -0.42f};
    if (widget.IsActive())
        for (const float y : kParts)
            for (const float x : kParts)
                if (const Vec2 spot = PointOf(widget, {x, y}); Reaches(spot, widget))
                    return spot;
    return std::nullopt;
}

void Tap(Vec2 screen) {
    Input::FeedPress(screen);
    Input::FeedRelease(screen);
    Step(2);
}

void Tap(const Object& widget) {
    Tap(CentreOf(widget));
}

void Drag(Vec2 from, Vec2 to, int frames) {
    Input::FeedPress(from);
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
        // Frame 1 of 10 goes a tenth of the way and the last one exactly to `to`. The cast avoids
        // an integer division, which would give 0 until the end.
        Input::FeedMove(Lerp(from, to, static_cast<float>(frame) / frames));
        Step();
    }
    Input::FeedRelease(to);
    Step();
}

void TapButton(const Object& control) {
    const Ref<ScrollView> list = control.FindInParents<ScrollView>();
    std::optional<Vec2> spot;
    RunUntil(
        [&] {
            // The same spot twice running: the control has come to rest.
            const std::optional<Vec2> last = std::exchange(spot, SpotOn(control));
            // The list is pulled only while no part is in reach. That round leaves `spot` empty,
            // so two more looks have to agree before the tap.
            if (!spot && list)
                ScrollTowards(control, *list);
            return spot && last && glm::distance(*spot, *last) < 1;
        },
        fmt::format("a way to tap {}", control.Path()), kPatienceSeconds);
    Tap(*spot);
    Run(kSettleSeconds);
}

void TapButton(std::string_view path) {
    // A control that is already up skips the time for its entrance.
    if (!IsShown(path))
        Await(path);
    TapButton(Widget(path));
}

} // namespace KVB::Dravik::Harness
