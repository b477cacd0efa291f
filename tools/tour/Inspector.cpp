/*
 * Searches the live scenes for faults a player would notice, such as cramped or unreachable
 * buttons, unreadable texts and labels over doors, and prints them to stderr. CollectFaults runs
 * the FaultOf overload for a widget type over all widgets of that type, and each widget yields one
 * fault at most, the first found. Log complaints gather from construction on and go out with the
 * next Inspect, together with the covered texts from FindCoveredTexts.
 */
#include "tour/Inspector.h"

#include "board/BoardController.h"
#include "board/visuals/RoomLabelController.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "harness/Touch.h"
#include "shell/MainController.h"
#include "tour/Covers.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik::Tour {

using namespace Engine;

namespace {

/// In canvas units.
constexpr float kSmallestText = 30;
constexpr float kSmallestControl = 110;

bool IsOnScreen(Vec2 position) {
    // The edges count as on the screen, both at 0 and at the full size.
    return position == glm::clamp(position, Vec2(0), Screen::Size());
}

// Multiplies the graphic's own alpha by that of the groups on its object and above it. A colour of
// 0.9 in a group of 0.5 gives 0.45, which counts as not visible.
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
    // If the tap meets nothing, or something that draws nothing, the player has no way to see why
    // it fails.
    if (!graphic)
        return false;
    // A shield counts by its width alone, even when it is fully transparent.
    const bool isShield = cover->LocalRect().width >= Screen::kReferenceSize.x;
    return isShield || std::ranges::any_of(cover->FindAllInChildren<Graphic>(),
                                           [](const Ref<Graphic>& part) { return IsVisible(*part); });
}

std::optional<std::string> FaultOf(const Button& button) {
    const Object& control = button.Self();
    const auto isVisible = [](const Ref<Graphic>& part) { return IsVisible(*part); };
    if (!button.IsUsable() || CornersOnScreen(control) == 0 ||
        std::ranges::none_of(control.FindAllInChildren<Graphic>(), isVisible))
        return std::nullopt;
    // Size is tested before the exit for masks, so controls in a list must be large enough too.
    // The half unit allows for rounding: 109.5 passes, 109.4 is reported.
    if (const Vec2 size = control.LocalRect().Size(); std::min(size.x, size.y) < kSmallestControl - 0.5f)
        return fmt::format("{} is only {:.0f} by {:.0f}", control.Path(), size.x, size.y);
    // A list brings the rest of its controls into view when it is dragged.
    if (control.FindInParents<Mask>())
        return std::nullopt;
    // At least one corner is on the screen by now, so a centre outside means that the greater part
    // sticks out.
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
    if (text.CurrentLayout().FontSize() < kSmallestText)
        return fmt::format("\"{}\" is too small to read in {}", text.GetText(), text.Self().Path());
    // An opening "{[" still in the finished text is a placeholder that was never filled in.
    if (text.GetText().find("{[") != std::string::npos)
        return fmt::format("\"{}\" lacks a parameter in {}", text.GetText(), text.Self().Path());
    return std::nullopt;
}

// Needs a board in play and a main camera whenever the label's plate is visible; hidden plates are
// dropped before either is used.
std::optional<std::string> FaultOf(const RoomLabel& label) {
    const Ref<Image> plate = label.Self().FindInChildren<Image>();
    if (!plate || !IsVisible(*plate))
        return std::nullopt;
    const Object& sign = plate->Self();
    const Board::BoardController& board = *MainController::InGameBoardController();
    for (const Ref<Board::Room>& room : board.GetAllRooms())
        for (const TileLocation door : room->Doors()) {
            // The door goes from the board to the screen and then into the sign's own coordinates,
            // so the test also holds for a sign that is scaled or turned.
            const Vec2 onScreen = Camera::Main()->WorldToScreen(board.GetBoardTile(door)->WorldLocation());
            if (sign.LocalRect().Contains(ScreenToWidget(sign, onScreen)))
                return fmt::format("\"{}\" covers a door", sign.FindInChildren<Text>()->GetText());
        }
    return std::nullopt;
}

// The argument's type selects the overload, and one for a further widget type has to be declared
// above this template to be found.
template <class Widget>
void CollectFaults(std::vector<std::string>& faults) {
    for (const Ref<Widget>& widget : Scenes::FindAll<Widget>())
        if (std::optional<std::string> fault = FaultOf(*widget))
            faults.push_back(std::move(*fault));
}

} // namespace

Inspector::Inspector() {
    // The handler is bound to this object's address, so an Inspector must stay where it was made
    // for as long as it listens.
    Log::OnLine().Add({this, &Inspector::OnLogLine});
}

// Plain notes are kept only if they begin with "WARNING: Missing", warnings are dropped, and every
// other type, such as an error, is kept.
void Inspector::OnLogLine(const LogLine& line) {
    // A missing sound is logged as a mere note.
    if (line.type == LogType::Log ? line.message.starts_with("WARNING: Missing") : line.type != LogType::Warning)
        m_Complaints.push_back(line.message);
}

void Inspector::Inspect(const std::string& screen) {
    // Empties the list while taking it, so that a complaint is handed on once and later ones wait
    // for the next inspection.
    std::vector<std::string> faults = std::exchange(m_Complaints, {});
    CollectFaults<Text>(faults);
    CollectFaults<Button>(faults);
    CollectFaults<RoomLabel>(faults);
    // The hands of all tutorials are gathered first, because FindCoveredTexts judges them more
    // strictly than other pictures.
    std::vector<Ref<Object>> hands;
    for (const Ref<FTUEHandController>& tutorial : Scenes::FindAll<FTUEHandController>())
        std::ranges::move(tutorial->Hands(), std::back_inserter(hands));
    std::ranges::move(FindCoveredTexts(hands), std::back_inserter(faults));
    // Faults are remembered without the screen's name, so one that persists over several screens
    // is printed only for the first.
    for (const std::string& fault : faults)
        if (m_Reported.insert(fault).second)
            fmt::print(stderr, "{}: {}\n", screen, fault);
}

} // namespace KVB::Dravik::Tour
