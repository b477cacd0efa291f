/*
 * Scrolls a content object along one axis inside its parent, by dragging, wheel or page. The
 * position is held by the content itself as its offset on that axis; `Limits` derives the
 * permitted range from the current rectangles or pages. While a drag lasts, `OnDrag` places the
 * content and `OnLateFrame` measures its speed. Afterwards `Coast` lets that speed run out, pulls
 * the content back from beyond its ends, or brings it to the chosen page.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/widgets/Canvas.h"

namespace Engine {
namespace {

// Distances are canvas units and rates are per second.
constexpr float kFriction = 2.5f;
constexpr float kSpringRate = 12;
constexpr float kVelocitySmoothing = 20;
constexpr float kRestSpeed = 5;
constexpr float kPageTurnSpeed = 400;
constexpr float kWheelSpeed = 700;
/// How far the content can be pulled beyond its end.
constexpr float kStretch = 240;

/// The share of a gap that is left after closing it at a rate for a time.
float Remainder(float rate, float seconds) {
    // Two half steps leave as much as one whole step, so motion does not depend on the frame rate.
    // Rate 12 over 1/60 second leaves exp(-0.2), about 0.82.
    return std::exp(-rate * seconds);
}

} // namespace

REGISTER_TYPE(ScrollView);

void ScrollView::Describe(Fields<ScrollView>& fields) {
    // Required because the methods use the content and its parent without testing them.
    fields.Add("content", &ScrollView::m_Content).Required();
    fields.Add("axis", &ScrollView::m_Axis);
    fields.Add("snap", &ScrollView::m_Snap);
    fields.Operation("NextPage", &ScrollView::NextPage);
    fields.Operation("PreviousPage", &ScrollView::PreviousPage);
    fields.Operation("GoToPage", &ScrollView::GoToPage);
}

float ScrollView::Offset() const {
    return m_Content->LocalPosition()[AxisIndex()];
}

void ScrollView::SetOffset(float offset) {
    Vec3 position = m_Content->LocalPosition();
    if (offset != std::exchange(position[AxisIndex()], offset))
        m_Content->SetLocalPosition(position);
}

ScrollView::Range ScrollView::Limits() const {
    if (m_Snap)
        if (const std::vector<float> pages = PageOffsets(); !pages.empty())
            return {std::ranges::min(pages), std::ranges::max(pages)};

    const int axis = AxisIndex();
    const Rect view = m_Content->Parent()->LocalRect(), content = m_Content->LocalRect();
    // The offsets at which the upper or right ends meet, and the lower or left ones. A view of
    // -50..50 and content of -300..0 give 50 and 250, the range of scrolling. If the content is
    // smaller than the view, their order is reversed.
    const float farEndsMeet = view.Max()[axis] - content.Max()[axis];
    const float nearEndsMeet = view.Min()[axis] - content.Min()[axis];
    if (farEndsMeet <= nearEndsMeet)
        return {farEndsMeet, nearEndsMeet};
    // Content that fits rests where its pivot would have it.
    const float rest = glm::mix(nearEndsMeet, farEndsMeet, m_Content->Pivot()[axis]);
    return {rest, rest};
}

std::vector<float> ScrollView::PageOffsets() const {
    const Vec2 middle = m_Content->Parent()->LocalRect().Centre();
    std::vector<float> offsets;
    for (const std::unique_ptr<Object>& page : m_Content->ChildSpan())
        if (page->IsActiveSelf())
            offsets.push_back((middle - Vec2(page->LocalPosition()) - page->LocalRect().Centre())[AxisIndex()]);
    return offsets;
}

float ScrollView::Fraction() const {
    const auto [min, max] = Limits();
    // Fraction 0 is the top or the left end. The top belongs to the smallest offset but the left
    // end to the largest, hence the swapped limits.
    return m_Axis == Axis::Vertical ? InverseLerp(min, max, Offset()) : InverseLerp(max, min, Offset());
}

void ScrollView::SetFraction(float fraction) {
    const auto [min, max] = Limits();
    StopMovement();
    // The page must be chosen too, or `Coast` would pull the content back to the old one. With
    // three pages, 0.5 gives page 1.
    if (m_Snap)
        GoToPage(static_cast<int>(std::lround(fraction * static_cast<float>(PageCount() - 1))));
    SetOffset(m_Axis == Axis::Vertical ? Lerp(min, max, fraction) : Lerp(max, min, fraction));
}

void ScrollView::StopMovement() {
    m_Velocity = 0;
}

int ScrollView::PageCount() const {
    return static_cast<int>(PageOffsets().size());
}

void ScrollView::GoToPage(int page) {
    // Sets only the goal; `Coast` does the moving. The outer `max` turns the -1 of an empty view
    // into 0.
    m_Page = std::max(0, std::min(page, PageCount() - 1));
}

float ScrollView::PointerOffset(Vec2 screen) const {
    // Measured in the parent's space, which stays put while the content scrolls.
    return ScreenToWidget(*m_Content->Parent(), screen)[AxisIndex()];
}

void ScrollView::OnDisabled() {
    m_IsDragging = false;
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const Vec2 travel = glm::abs(event.position - event.pressPosition);
    // A drag mainly across the axis goes to the next drag handler above, if there is one. In a
    // vertical list, a travel of (30, 10) is across.
    const bool isAcross = travel[AxisIndex()] < travel[1 - AxisIndex()];
    m_ForwardingTo = isAcross ? Pointer::DragTarget(Self().Parent()) : nullptr;
    Pointer::ForwardDrag(m_ForwardingTo, &IDragHandler::OnBeginDrag, event);
    if (m_ForwardingTo)
        return;
    m_IsDragging = true;
    m_LastOffset = Offset();
    // Keeps the content at the same distance from the pointer, so it does not jump by the distance
    // travelled before the drag began.
    m_GrabDistance = Offset() - PointerOffset(event.position);
    StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    Pointer::ForwardDrag(m_ForwardingTo, &IDragHandler::OnDrag, event);
    if (!m_IsDragging)
        return;
    const auto [min, max] = Limits();
    const float wanted = PointerOffset(event.position) + m_GrabDistance;
    const float allowed = std::clamp(wanted, min, max), excess = wanted - allowed;
    // Beyond an end the content follows at half speed at first and ever more slowly, without
    // reaching 240: an excess of 480 moves it 120.
    SetOffset(allowed + kStretch * excess / (std::abs(excess) + 2 * kStretch));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    Pointer::ForwardDrag(std::exchange(m_ForwardingTo, {}), &IDragHandler::OnEndDrag, event);
    if (!std::exchange(m_IsDragging, false) || !m_Snap)
        return;
    const std::vector<float> pages = PageOffsets();
    const auto gap = [this](float page) { return std::abs(page - Offset()); };
    int page = static_cast<int>(std::ranges::min_element(pages, {}, gap) - pages.begin());
    // A quick flick turns the page even if the current one is still nearest. Forwards means a
    // growing offset when vertical and a shrinking one when horizontal. `GoToPage` keeps the
    // result in range.
    if (page == m_Page && std::abs(m_Velocity) > kPageTurnSpeed)
        page += (m_Velocity > 0) == (m_Axis == Axis::Vertical) ? 1 : -1;
    GoToPage(page);
}

void ScrollView::OnWheel(const PointerEvent& event) {
    const float forwards = event.delta.y != 0 ? -event.delta.y : event.delta.x;
    // One event turns one page, however many notches it carries.
    if (m_Snap)
        GoToPage(m_Page + (forwards > 0 ? 1 : -1));
    else
        m_Velocity += kWheelSpeed * (m_Axis == Axis::Vertical ? forwards : -forwards);
}

void ScrollView::OnLateFrame() {
    // Real time, so that a list in the pause dialog scrolls too.
    const float seconds = Time::RealDelta();
    if (seconds <= 0)
        return;
    if (m_IsDragging) {
        const float velocity = (Offset() - std::exchange(m_LastOffset, Offset())) / seconds;
        // At 60 frames per second about 0.72 of the old speed is kept each frame. This smooths out
        // jerks, and holding still before the release lets the speed die away.
        m_Velocity = glm::mix(velocity, m_Velocity, Remainder(kVelocitySmoothing, seconds));
    } else {
        Coast(seconds);
    }
}

void ScrollView::Coast(float seconds) {
    const auto [min, max] = Limits();
    float offset = Offset(), rest = std::clamp(offset, min, max);
    if (m_Snap && m_Page < PageCount()) {
        // A page attracts from any distance, so leftover speed must not add to the pull.
        rest = PageOffsets()[m_Page];
        StopMovement();
    }

    // Inside the limits clamping returns the offset unchanged, so the exact comparison holds.
    // Beyond them, speed is braked at 36 per second instead of 2.5.
    m_Velocity *= Remainder(offset == rest ? kFriction : 3 * kSpringRate, seconds);
    if (std::abs(m_Velocity) < kRestSpeed)
        StopMovement();
    // The pull alone would approach the resting place without ever arriving, so the last quarter
    // unit is closed at once.
    offset = std::abs(offset - rest) < 0.25f ? rest : glm::mix(rest, offset, Remainder(kSpringRate, seconds));
    SetOffset(offset + m_Velocity * seconds);
}

} // namespace Engine
