/*
 * Slides the notebook's drawer between an open and a closed position, by spring or by drag. The
 * open and close calls only choose the target and tell the others; `OnFrame` then moves the panel
 * there step by step, unless a drag is under way. Both spring and drag move it through
 * `MovePanelTo`, which ties visibility to position. Letting go picks the next target from where
 * the panel lies. The forwarder at the end hands drags on to another object.
 */
#include "ui/sheet/ZareSheetDrag.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "online/DravikAnalytics.h"
#include "ui/Backstage.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(ZareSheetDrag);

void ZareSheetDrag::Describe(Fields<ZareSheetDrag>& fields) {
    fields.Add("m_SnapOpenThreshold", &ZareSheetDrag::m_SnapOpenThreshold);
    fields.Add("m_SnapClosedThreshold", &ZareSheetDrag::m_SnapClosedThreshold);
    fields.Add("m_SpringSpeed", &ZareSheetDrag::m_SpringSpeed);
    fields.Operation("OnOpenZareSheet", &ZareSheetDrag::OnOpenZareSheet);
    fields.Operation("OnCloseZareSheet", &ZareSheetDrag::OnCloseZareSheet);
}

// The handle must lie below a `Canvas` and the sheet's controller; its direct parent is the panel
// that moves.
void ZareSheetDrag::OnCreated() {
    m_Canvas = &Self().FindInParents<Canvas>()->Self();
    m_Panel = Self().Parent();
    m_ZareSheetController = Self().FindInParents<ZareSheetController>();
    m_DragImage = Self().Get<Image>();
}

void ZareSheetDrag::OnFirstFrame() {
    SetZareSheetClosed();
}

// Runs in full on each call, so an open drawer that is dragged a little and let go sends its event
// again.
void ZareSheetDrag::SetZareSheetOpen() {
    PointingHands().HideFTUEHand();
    m_SnapsOpen = true;
    m_ZareSheetController->SetZareSheetState(ZareSheetState::Open);
    m_DragImage->hit = true;
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::ZareSheetOpened);
    Bus().SendEvent("OnZareSheetOpened");
}

void ZareSheetDrag::SetZareSheetClosed() {
    m_SnapsOpen = false;
    m_ZareSheetController->SetZareSheetState(ZareSheetState::Closed);
    m_DragImage->hit = false;
}

float ZareSheetDrag::DockWidth() const {
    return m_Panel->Parent()->LocalRect().width;
}

// In a dock 1600 wide, a panel of 1000 gives 300 - 65 = 235, so it opens at 300, the middle. In a
// dock 1100 wide, 50 - 65 is negative, so 0 is used and it opens at 65.
float ZareSheetDrag::Centring() const {
    return std::max(0.0f, (DockWidth() - m_Panel->LocalRect().width) / 2 - kOpenXPos);
}

void ZareSheetDrag::OnFrame() {
    // Found each frame, since the canvas takes its width from the window. Out of sight, the drawer jumps.
    const float x = m_Panel->AnchoredPosition().x, snap = m_SnapsOpen ? OpenX() : CloseX();
    const Ref<CanvasGroup> group = m_Panel->Get<CanvasGroup>();
    // If the dock widens from 1000 to 1400 while the drawer is shut, the hidden panel jumps to
    // 1400. Gliding there would put it left of the edge and make it visible on the way.
    if (!m_IsDragging && x != snap)
        MovePanelTo(!m_SnapsOpen && group && group->alpha == 0 ? snap
                                                               : MoveTowards(x, snap, m_SpringSpeed * Time::Delta()));
}

void ZareSheetDrag::MovePanelTo(float x) {
    m_Panel->SetAnchoredPosition({x, m_Panel->AnchoredPosition().y});
    // Out of sight, its hundreds of widgets need not be drawn.
    if (const Ref<CanvasGroup> group = m_Panel->Get<CanvasGroup>())
        group->alpha = x < CloseX() ? 1 : 0;
}

void ZareSheetDrag::OnBeginDrag(const PointerEvent& event) {
    // Despite its name, this is where the pointer was when the drag began, in canvas units.
    m_PointerOffset = ScreenToWidget(*m_Canvas, event.position);
    m_StartPanelPos = m_Panel->AnchoredPosition();
    m_IsDragging = true;
}

void ZareSheetDrag::OnDrag(const PointerEvent& event) {
    // Measured from the start of the drag, not from the last event, so nothing is lost while the
    // panel is held at a limit. From a start at 65, moving the pointer 300 to the right puts it at
    // 365.
    const float dragged = ScreenToWidget(*m_Canvas, event.position).x - m_PointerOffset.x;
    MovePanelTo(std::clamp(m_StartPanelPos.x + dragged, OpenX(), CloseX()));
}

void ZareSheetDrag::OnEndDrag(const PointerEvent&) {
    // The thresholds are laid out for a narrow canvas.
    const float x = m_Panel->AnchoredPosition().x - Centring();
    bool opens = x < m_SnapOpenThreshold;
    // Between the thresholds the drag flips the state, which is still the one from before the
    // drag. With the default thresholds and a centring of 235, a panel let go at 400 counts as 165
    // and opens; at 500 it counts as 265 and flips.
    if (x >= m_SnapOpenThreshold && x <= m_SnapClosedThreshold) {
        opens = !m_ZareSheetController->IsOpen();
        PlayDrawerSound(opens);
    }
    opens ? SetZareSheetOpen() : SetZareSheetClosed();
    m_IsDragging = false;
}

Vec2 ZareSheetDrag::ClampToWindow(const PointerEvent& event) const {
    const Rect window = m_Canvas->LocalRect();
    return glm::clamp(ScreenToWidget(*m_Canvas, event.position), window.Min(), window.Max());
}

REGISTER_TYPE(DragEventForwarder);

void DragEventForwarder::Describe(Fields<DragEventForwarder>& fields) {
    fields.Add("m_Target", &DragEventForwarder::m_Target).Required();
}

// All three stages have to be passed on: a target such as `ZareSheetDrag` measures each move from
// what it stored at the start, and springs only after the end.
void DragEventForwarder::OnBeginDrag(const PointerEvent& event) {
    Pointer::ForwardDrag(m_Target, &IDragHandler::OnBeginDrag, event);
}

void DragEventForwarder::OnDrag(const PointerEvent& event) {
    Pointer::ForwardDrag(m_Target, &IDragHandler::OnDrag, event);
}

void DragEventForwarder::OnEndDrag(const PointerEvent& event) {
    Pointer::ForwardDrag(m_Target, &IDragHandler::OnEndDrag, event);
}

} // namespace KVB::Dravik
