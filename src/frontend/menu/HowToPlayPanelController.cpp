/*
 * Turns the pages of the rules by setting triggers on an animator, from buttons, arrow keys or a
 * swipe. The current page is not stored: IsOn asks the animator for its state. Each frame
 * FollowPages comes first, as it refreshes inTransition, by which the swipe and key handling after
 * it ignore input while a page is turning.
 */
#include "frontend/menu/HowToPlayPanelController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Input.h"
#include "frontend/MenuSounds.h"

namespace KVB::Dravik {
namespace {

constexpr std::string_view kFirstPage = "Page 1";
constexpr std::string_view kLastPage = "Page 5";
constexpr std::string_view kForwards = "RightTrigger";
constexpr std::string_view kBackwards = "LeftTrigger";

} // namespace

REGISTER_TYPE(HowToPlayPanelController);

void HowToPlayPanelController::Describe(Fields<HowToPlayPanelController>& fields) {
    fields.Add("RulesPanel", &HowToPlayPanelController::RulesPanel).Required();
    fields.Operation("OnNextButtonPressed", &HowToPlayPanelController::OnNextButtonPressed);
    fields.Operation("OnPreviousButtonPressed", &HowToPlayPanelController::OnPreviousButtonPressed);
    fields.Operation("BlockSwipe", &HowToPlayPanelController::BlockSwipe);
}

void HowToPlayPanelController::OnEnabled() {
    RulesPanel->Play(kFirstPage);
    Bus().RegisterListener("MenuSettingsSwipe", {this, &HowToPlayPanelController::Swiping});
}

void HowToPlayPanelController::OnDisabled() {
    Bus().UnregisterListener("MenuSettingsSwipe", {this, &HowToPlayPanelController::Swiping});
    // Cleared so that a swipe or a turn cut short by closing does not carry over to the next
    // opening.
    inTransition = m_BlockSwiping = false;
    m_FirstSwipePos.reset();
}

void HowToPlayPanelController::OnFrame() {
    FollowPages();
    FollowPointer();
    if (inTransition)
        return;
    if (Input::WasKeyPressed(Input::kLeftArrow))
        OnPreviousButtonPressed();
    else if (Input::WasKeyPressed(Input::kRightArrow))
        OnNextButtonPressed();
}

void HowToPlayPanelController::FollowPages() {
    // A turn beyond either end would otherwise wait, and undo the next turn the other way.
    if (IsOn(kLastPage))
        RulesPanel->ResetTrigger(kForwards);
    else if (IsOn(kFirstPage))
        RulesPanel->ResetTrigger(kBackwards);
    // Until the current state's animation has played through once, inTransition keeps its last
    // value.
    if (RulesPanel->CurrentState().normalisedTime > 1)
        inTransition = RulesPanel->IsInTransition();
}

void HowToPlayPanelController::FollowPointer() {
    // A press during a turn stores no start, so its release turns nothing.
    if (Input::WasPressed() && !inTransition)
        m_FirstSwipePos = Input::Position();
    if (!Input::WasReleased())
        return;
    const std::optional<Vec2> start = std::exchange(m_FirstSwipePos, std::nullopt);
    // The exchange stands first so that each release lifts the block, which thus lasts for one
    // gesture.
    if (std::exchange(m_BlockSwiping, false) || !start || inTransition)
        return;
    const Vec3 direction = Normalised(Vec3(Input::Position() - *start, 0));
    // Keeps only swipes within 30 degrees of the horizontal: (-30, 10) normalises to about (-0.95,
    // 0.32) and turns forwards.
    if (std::abs(direction.y) >= 0.5f)
        return;
    if (direction.x < 0)
        OnNextButtonPressed();
    else if (direction.x > 0)
        OnPreviousButtonPressed();
}

void HowToPlayPanelController::OnNextButtonPressed() {
    // On the last page the trigger is set all the same; FollowPages takes it back on the next
    // frame.
    MenuSounds::Play(IsOn(kLastPage) ? "UI_Back" : "Zare_Sheet_Expand");
    RulesPanel->SetTrigger(kForwards);
}

void HowToPlayPanelController::OnPreviousButtonPressed() {
    MenuSounds::Play(IsOn(kFirstPage) ? "UI_Back" : "Zare_Sheet_Collapse");
    RulesPanel->SetTrigger(kBackwards);
}

bool HowToPlayPanelController::IsOn(std::string_view page) const {
    return RulesPanel->CurrentState().Is(page);
}

} // namespace KVB::Dravik
