/*
 * Opens and closes a drawer within a grid by moving objects between parents and animating the
 * result. A tap leads through StartSlide to a routine that rearranges the grid when opening,
 * starts the unfolding and slides the grid; closing slides it back, and OnExpandComplete undoes
 * the rearrangement after the animation. m_MidwayThroughHeirarchyRearrangement tells whether there
 * is anything to undo, also for an immediate reset. Init must run before the first tap.
 */
#include "frontend/setup/CharacterExpandScrollViewManager.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "frontend/MenuSounds.h"

namespace KVB::Dravik {
namespace {

/// In rows: how much longer the open grid is, and how far below the middle of the tapped element the drawer begins.
constexpr float kRoomForDrawer = 4;
constexpr float kDrawerDrop = 0.53f;

} // namespace

REGISTER_TYPE(CharacterExpandScrollViewManager);

void CharacterExpandScrollViewManager::Describe(Fields<CharacterExpandScrollViewManager>& fields) {
    fields.Add("m_Pointer", &CharacterExpandScrollViewManager::m_Pointer).Required();
}

void CharacterExpandScrollViewManager::Init(Ref<Object> grid, Ref<Object> view, Ref<Object> holder,
                                            bool reinitialiseRequired) {
    // Restores the old grid while its references still stand. It also returns the view to its own
    // parent, which is read below; otherwise the grid could be stored as that parent.
    ManualReset();
    const Ref<GridLayout> layout = grid->Get<GridLayout>();
    m_ElementContainerTrans = grid;
    // Holds the number of columns, by which OnClickListener divides to find a row.
    m_RowCount = layout->columns;
    m_ElementSizeWithOffset = layout->cellSize.y + layout->spacing.y;
    m_ExpandViewTrans = view;
    m_ExpandViewParentTrans = view->Parent();
    m_ExpandViewContentTrans = holder;
    m_ReinitialiseRequired = reinitialiseRequired;
    m_InvokeDelay = Self().Get<Animator>()->ClipLength("ExpandSkinSelect").value();
}

void CharacterExpandScrollViewManager::OnEnabled() {
    if (m_ReinitialiseRequired)
        ManualReset();
}

void CharacterExpandScrollViewManager::OnClickListener(const std::string& category, Ref<MenuElement> element,
                                                       const ContentCallback& callback) {
    if (m_Animating)
        return callback(false, "", {});
    if (m_ExpandedView)
        return CloseView();
    callback(true, category, element);

    selectedElement = element->Self().SiblingIndex();
    // First index of the next row: elements 4 and 5 both give 6. In the last row it is at most the
    // child count, and nothing moves.
    moveElementsStartNum = std::min(selectedElement + 2 - selectedElement % 2, m_ElementContainerTrans->ChildCount());
    // Integer division gives the row: element 5 of two columns is in row 2, and rows of 110 slide
    // the grid to 220.
    m_FinalPos = {0, m_ElementSizeWithOffset * static_cast<float>(selectedElement / m_RowCount)};
    m_ContentSizeExpanded = m_ElementContainerTrans->Size() + Vec2(0, kRoomForDrawer * m_ElementSizeWithOffset);
    StartSlide(true);
}

void CharacterExpandScrollViewManager::CloseView() {
    // An opening that still waits in its first frames is not expanded yet; the reset stops it too.
    if (!m_ExpandedView)
        return ManualReset();
    MenuSounds::Neutral();
    StartSlide(false);
}

void CharacterExpandScrollViewManager::ManualReset() {
    if (!m_ElementContainerTrans)
        return;
    if (m_MidwayThroughHeirarchyRearrangement) {
        const Ref<Animator> animator = Self().Get<Animator>();
        animator->SetBool(m_ExpandBoolAnimatorName, false);
        animator->Play("Closed");
    }
    OnExpandComplete();
}

void CharacterExpandScrollViewManager::StartSlide(bool forward) {
    // Two slides at once would both set the grid's position.
    m_Slide.Stop();
    m_Slide = StartRoutine(AnimateElementToPosition(forward));
}

Routine CharacterExpandScrollViewManager::AnimateElementToPosition(bool forward) {
    Self().Get<ScrollView>()->SetEnabled(false);
    co_await EndOfFrame();
    m_Animating = true;
    co_await EndOfFrame();

    const Vec2 from = m_ElementContainerTrans->AnchoredPosition();
    if (forward) {
        // Closing slides back to this position, and OnExpandComplete restores it.
        startPos = from;
        // Off before the changes below: the layout would place the drawer like a cell, and the
        // fitter would replace the new size.
        SetAutomaticLayout(false);
        m_ElementContainerTrans->SetSize(m_ContentSizeExpanded);
        // The view goes in before the elements move, because their index limit counts it as the
        // first child.
        MoveExpandViewToCorrectPosition(true);
        MoveBelowElementsToExpandViewTrans(true);
    }
    BeginExtendAnimation(forward);

    const Vec2 to = forward ? m_FinalPos : startPos;
    // Ends short of `to`, which is then set exactly. From 40 to 220, half the duration gives 130.
    for (float seconds = 0; seconds < m_AnimateDuration; seconds += Time::Delta()) {
        m_ElementContainerTrans->SetAnchoredPosition(Lerp(from, to, seconds / m_AnimateDuration));
        co_await NextFrame();
    }
    m_ElementContainerTrans->SetAnchoredPosition(to);
    m_Animating = false;
}

void CharacterExpandScrollViewManager::BeginExtendAnimation(bool forward) {
    m_Unfolding.Stop();
    m_Unfolding = StartRoutine(YieldForEndOfFrameBeforeAnimating(forward));
    // Set when closing too; OnExpandComplete clears it.
    m_ExpandedView = true;
}

Routine CharacterExpandScrollViewManager::YieldForEndOfFrameBeforeAnimating(bool forward) {
    for (int frame = 0; frame < 3; ++frame)
        co_await EndOfFrame();
    Self().Get<Animator>()->SetBool(m_ExpandBoolAnimatorName, forward);
    co_await EndOfFrame();
    // A repeated request to close restarts this routine, and the check keeps the completion
    // already under way.
    if (!forward && !m_Completion.IsRunning())
        m_Completion = Routines::After(m_InvokeDelay, {this, &CharacterExpandScrollViewManager::OnExpandComplete});
}

void CharacterExpandScrollViewManager::OnExpandComplete() {
    // Stopped first, so that no routine moves the grid after it has been restored.
    for (RoutineHandle routine : {m_Slide, m_Unfolding, m_Completion})
        routine.Stop();
    m_Animating = m_ExpandedView = false;
    if (m_MidwayThroughHeirarchyRearrangement) {
        m_ElementContainerTrans->SetAnchoredPosition(startPos);
        SetAutomaticLayout(true);
        MoveBelowElementsToExpandViewTrans(false);
        MoveExpandViewToCorrectPosition(false);
    }
    // Outside the branch, since the slide switches scrolling off before it rearranges anything,
    // and a reset may come in between.
    Self().Get<ScrollView>()->SetEnabled(true);
}

void CharacterExpandScrollViewManager::SetAutomaticLayout(bool isOn) {
    m_ElementContainerTrans->Get<GridLayout>()->SetEnabled(isOn);
    m_ElementContainerTrans->Get<SizeFitter>()->SetEnabled(isOn);
}

void CharacterExpandScrollViewManager::MoveExpandViewToCorrectPosition(bool forward) {
    m_MidwayThroughHeirarchyRearrangement = forward;
    if (!forward)
        return ReturnView();
    // Read before the view becomes the first sibling, which shifts each element's index by one.
    const Vec3 element = m_ElementContainerTrans->Child(selectedElement)->LocalPosition();
    m_ExpandViewTrans->SetParent(m_ElementContainerTrans, Keep::LocalPose);
    // With rows of 110 and an element at -275, the drawer begins at -333.3.
    m_ExpandViewTrans->SetLocalPosition({0, element.y - kDrawerDrop * m_ElementSizeWithOffset, 0});
    m_ExpandViewTrans->SetAsFirstSibling();
    m_Pointer->SetAnchoredPosition({element.x, m_Pointer->AnchoredPosition().y});
}

void CharacterExpandScrollViewManager::MoveBelowElementsToExpandViewTrans(bool forward) {
    // Last first, both ways, which restores the order. While the drawer is open its view is the grid's first child.
    const Ref<Object> from = forward ? m_ElementContainerTrans : m_ExpandViewContentTrans;
    const Ref<Object> to = forward ? m_ExpandViewContentTrans : m_ElementContainerTrans;
    // With ten elements and a limit of 6, indices 10 down to 7 move, which are elements 9 to 6. On
    // the way back, index 0 stays in the holder.
    for (int index = from->ChildCount() - 1; index > (forward ? moveElementsStartNum : 0); --index)
        from->Child(index)->SetParent(to);
}

void CharacterExpandScrollViewManager::ReturnView() {
    // The view is empty if the component is disabled before Init. The parent check makes a second
    // call do nothing, as when a reset follows OnDisabled.
    if (m_ExpandViewTrans && m_ExpandViewTrans->Parent() != m_ExpandViewParentTrans)
        m_ExpandViewTrans->SetParent(m_ExpandViewParentTrans, Keep::LocalPose);
}

} // namespace KVB::Dravik
