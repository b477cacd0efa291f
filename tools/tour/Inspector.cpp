#include "tour/Inspector.h"

#include "engine/scene/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "harness/Touch.h"

namespace KVB::Dravik::Tour {

using namespace Engine;

namespace {

bool IsOnScreen(Vec2 position) {
    return position == glm::clamp(position, Vec2(0), Screen::Size());
}

bool IsVisible(const Graphic& graphic) {
    float alpha = graphic.IsLive() ? graphic.color.a * graphic.tint.a : 0;
    for (Ref<Object> object = &graphic.Self(); object; object = object->Parent())
        if (const Ref<CanvasGroup> group = object->Get<CanvasGroup>())
            alpha *= group->alpha;
    return alpha > 0.5f;
}

/// How many of the widget's corners are on the screen.
int CornersOnScreen(const Object& widget) {
    const Rect box = widget.LocalRect();
    return static_cast<int>(
        std::ranges::count_if(std::array{Vec2(0), Vec2(0, 1), Vec2(1, 0), Vec2(1)}, [&](Vec2 corner) {
            // A hair inside, so that what ends at the screen's edge counts as on it.
            const Vec2 local = box.Min() + glm::mix(Vec2(0.02f), Vec2(0.98f), corner) * box.Size();
            return IsOnScreen(WidgetToScreen(widget, widget.ToWorld(Vec3(local, 0))));
        }));
}

/// Whether the player can tell why a tap there does not reach what lies below: it is drawn over, or a shield is up.
bool IsPlainlyCovered(Vec2 position) {
    const Ref<Object> cover = Pointer::HitTest(position).object;
    const Ref<Graphic> graphic = cover ? cover->Get<Graphic>() : nullptr;
    if (!graphic)
        return false;
    const bool isShield = cover->LocalRect().width >= Screen::kReferenceSize.x;
    return isShield || std::ranges::any_of(cover->FindAllInChildren<Graphic>(),
                                           [](const Ref<Graphic>& part) { return IsVisible(*part); });
}

std::optional<std::string> FaultOf(const Button& button) {
    const Object& control = button.Self();
    const auto isVisible = [](const Ref<Graphic>& part) { return IsVisible(*part); };
    if (!button.IsUsable() || control.FindInParents<Mask>() || CornersOnScreen(control) == 0 ||
        std::ranges::none_of(control.FindAllInChildren<Graphic>(), isVisible))
        return std::nullopt;
    if (!IsOnScreen(Harness::CentreOf(control)))
        return fmt::format("{} lies mostly off the screen", control.Path());
    if (!Harness::SpotOn(control) && !IsPlainlyCovered(Harness::CentreOf(control)))
        return fmt::format("{} cannot be tapped", control.Path());
    return std::nullopt;
}

std::optional<std::string> FaultOf(const Text& text) {
    if (text.GetText().empty() || !IsVisible(text))
        return std::nullopt;
    if (text.Overflows())
        return fmt::format("\"{}\" overflows {}", text.GetText(), text.Self().Path());
    if (text.GetText().find("{[") != std::string::npos)
        return fmt::format("\"{}\" lacks a parameter in {}", text.GetText(), text.Self().Path());
    return std::nullopt;
}

template <class Widget>
void CollectFaults(std::vector<std::string>& faults) {
    for (const Ref<Widget>& widget : Scenes::FindAll<Widget>())
        if (std::optional<std::string> fault = FaultOf(*widget))
            faults.push_back(std::move(*fault));
}

} // namespace

Inspector::Inspector() {
    Log::OnLine().Add({this, &Inspector::OnLogLine});
}

void Inspector::OnLogLine(const LogLine& line) {
    // A missing sound is logged as a mere note.
    if (line.type == LogType::Log ? line.message.starts_with("WARNING: Missing") : line.type != LogType::Warning)
        m_Complaints.push_back(line.message);
}

void Inspector::Inspect(const std::string& screen) {
    std::vector<std::string> faults = std::exchange(m_Complaints, {});
    CollectFaults<Text>(faults);
    CollectFaults<Button>(faults);
    for (const std::string& fault : faults)
        if (m_Reported.insert(fault).second)
            fmt::print(stderr, "{}: {}\n", screen, fault);
}

} // namespace KVB::Dravik::Tour
