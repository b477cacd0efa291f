/*
 * Drives the animators that show the grid, rooms and tiles as highlighted, selected or triggered.
 * `Highlight`, `Select` and `Trigger` change flags, and `UpdateState` copies these to the
 * animators. A trigger ends by itself through a routine that watches the animator, while rooms
 * also dim according to a list of card ids in the interface's database.
 */
#include "board/highlights/Highlights.h"

#include "board/BoardTile.h"
#include "engine/animation/Animator.h"
#include "engine/debug/Console.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "shell/UIController.h"

namespace KVB::Dravik {

REGISTER_TYPE(GridHighlight);

void GridHighlight::Describe(Fields<GridHighlight>& fields) {
    fields.Add("m_GridHighlightAnimator", &GridHighlight::m_GridHighlightAnimator).Required();
}

void GridHighlight::Show() {
    m_GridHighlightAnimator->SetBool("IsVisible", true);
}

void GridHighlight::Hide() {
    m_GridHighlightAnimator->SetBool("IsVisible", false);
}

} // namespace KVB::Dravik

namespace KVB::Dravik::Board {

namespace {

/// None once the root of the interface has gone, as the program ends.
Property* HighlightedRoomCardIds() {
    const auto ui = MainController::UI();
    return ui ? &ui->Database().Get("HighlightedRoomCardIds") : nullptr;
}

} // namespace

REGISTER_TYPE(RoomHighlight);
REGISTER_TYPE(PulsingTileHighlight);

void AnimatedHighlight::Describe(Fields<AnimatedHighlight>& fields) {
    fields.Add("m_HighlightAnimator", &AnimatedHighlight::m_HighlightAnimator);
    fields.Add("m_IsHighlighted", &AnimatedHighlight::m_IsHighlighted);
}

void AnimatedHighlight::OnCreated() {
    // Clears a highlight that the described field may have left on.
    Highlight(false, false);
}

void AnimatedHighlight::Highlight(bool active, bool) {
    if (std::exchange(m_IsHighlighted, active) != active)
        UpdateState();
}

void AnimatedHighlight::Select(bool selected) {
    if (std::exchange(m_IsSelected, selected) != selected)
        UpdateState();
}

void AnimatedHighlight::Trigger() {
    // A repeated trigger refreshes the animators but starts no second routine while the first is
    // still waiting.
    const bool wasTriggered = std::exchange(m_IsTriggered, true);
    UpdateState();
    if (!wasTriggered)
        StartRoutine(AwaitEndOfTrigger());
}

Routine AnimatedHighlight::AwaitEndOfTrigger() {
    // Waits a frame before the first look, because the animator may still be in `Invisible` when
    // the trigger is set and the loop would end at once. With no animator it ends after that
    // frame.
    do
        co_await NextFrame();
    while (SelectedAnimator() && !SelectedAnimator()->CurrentState().Is("Invisible"));
    // The end of a trigger also ends any selection, including one made while it ran.
    m_IsSelected = m_IsTriggered = false;
    UpdateState();
}

void AnimatedHighlight::UpdateState() {
    if (m_HighlightAnimator)
        m_HighlightAnimator->SetBool("IsVisible", m_IsHighlighted);
    if (const Ref<Animator> animator = SelectedAnimator()) {
        // A trigger counts as a selection, so `Select(false)` does not cut it short.
        animator->SetBool("IsSelected", m_IsSelected || m_IsTriggered);
        animator->SetBool("IsTriggered", m_IsTriggered);
    }
}

void RoomHighlight::OnCreated() {
    AnimatedHighlight::OnCreated();
    Console::AddVariable(Lifetime::Forever(), "IsRoomDimmingEnabled", m_IsRoomDimmingEnabled);
}

void RoomHighlight::OnEnabled() {
    if (Property* ids = HighlightedRoomCardIds())
        ids->OnValueChanged().Add({this, &RoomHighlight::OnHighlightedRoomsChanged});
}

// Removes what `OnEnabled` added, so a disabled room no longer follows the list.
void RoomHighlight::OnDisabled() {
    if (Property* ids = HighlightedRoomCardIds())
        ids->OnValueChanged().Remove({this, &RoomHighlight::OnHighlightedRoomsChanged});
}

void RoomHighlight::OnHighlightedRoomsChanged(const Property& cardIds) {
    const std::vector<int> ids = cardIds.AsIntArray();
    if (m_HighlightAnimator)
        m_HighlightAnimator->SetBool("IsRoomDimmed",
                                     m_IsRoomDimmingEnabled && !ids.empty() && !Utils::Contains(ids, m_RoomCardId));
}

void PulsingTileHighlight::Describe(Fields<PulsingTileHighlight>& fields) {
    fields.Inherit<AnimatedHighlight>();
    fields.Add("m_GridHeightInWorld", &PulsingTileHighlight::m_GridHeightInWorld);
    fields.Add("m_Anchor", &PulsingTileHighlight::m_Anchor);
    fields.Add("m_SelectedAnimator", &PulsingTileHighlight::m_SelectedAnimator);
    fields.Add("m_EditorRepresentation", &PulsingTileHighlight::m_EditorRepresentation);
}

void PulsingTileHighlight::OnCreated() {
    AnimatedHighlight::OnCreated();
    if (m_EditorRepresentation)
        m_EditorRepresentation->SetActive(false);
}

void PulsingTileHighlight::Highlight(bool active, bool single) {
    // Stored first, because the base call may run `UpdateState`, which reads it. If `active` stays
    // the same, the new value waits for the next update.
    m_IsSingle = single;
    AnimatedHighlight::Highlight(active, single);
}

void PulsingTileHighlight::UpdateState() {
    if (IsHighlighted() && m_Anchor) {
        // Multiplying by this removes the height. A single highlight then sits level with its
        // parent, while one of a grid is set to a common world height: (4, 1.5, 2) becomes (4,
        // 0.2, 2) for a grid height of 0.2.
        const Vec3 onlyLevel(1, 0, 1);
        if (m_IsSingle)
            m_Anchor->SetLocalPosition(m_Anchor->LocalPosition() * onlyLevel);
        else
            m_Anchor->SetPosition(m_Anchor->Position() * onlyLevel + kUp * m_GridHeightInWorld);
    }
    // Other types of tile keep their flags, but their animators are not told.
    if (Self().Get<BoardTile>()->Type() == TileType::Free)
        AnimatedHighlight::UpdateState();
}

} // namespace KVB::Dravik::Board
