/*
 * Moves hint cards in two ways: one component flies a card between two stored poses on a clock,
 * the other pins an object to a spot on the screen as seen through another camera. A flight needs
 * its start, target and duration set first, which FlyTo does in one call, and OnFrame then blends
 * the poses until the time is up.
 */
#include "ui/boosters/BoosterCardMotion.h"

#include "engine/scene/Camera.h"
#include "ui/cards/CardLocator.h"

namespace KVB::Dravik {
namespace {

/// The square of a distance that is only rounding.
constexpr float kStandstill = 0.01f;

} // namespace

REGISTER_TYPE(BoosterCardLocatorFollower);

void BoosterCardLocatorFollower::SetTargetLocator(Ref<CardLocator> target) {
    // A new target sets the card moving but leaves the clock alone. The same target again only
    // refreshes the stored pose.
    if (std::exchange(m_TargetLocator, target) != target)
        m_IsOnTarget = false;
    if (!target)
        return;
    m_TargetLocatorPos = target->Self().Position();
    m_TargetLocatorRotation = target->Self().Rotation();
}

void BoosterCardLocatorFollower::SetStartLocator(const CardLocator& start) {
    StartFrom(start.Self());
    Self().SetPosition(m_StartLocatorPos);
}

void BoosterCardLocatorFollower::StartFrom(const Object& place) {
    m_StartLocatorPos = place.Position();
    m_StartLocatorRotation = place.Rotation();
}

void BoosterCardLocatorFollower::SetFollowTime(float seconds) {
    m_FollowTime = seconds;
    m_CurrentFollowTime = 0;
}

void BoosterCardLocatorFollower::FlyTo(Ref<CardLocator> target, float seconds) {
    StartFrom(Self());
    SetTargetLocator(target);
    SetFollowTime(seconds);
    // Needed when the target is the one already reached, since SetTargetLocator then leaves the
    // card at rest.
    m_IsOnTarget = false;
}

void BoosterCardLocatorFollower::SnapToLocator() {
    // Passing in its own target reads the pose afresh. Only the position is applied below; the
    // rotation stays as it is.
    SetTargetLocator(m_TargetLocator);
    Self().SetPosition(m_TargetLocatorPos);
    m_IsOnTarget = true;
}

void BoosterCardLocatorFollower::OnFrame() {
    m_IsOnTarget = m_IsOnTarget || !m_TargetLocator;
    if (m_IsOnTarget)
        return;
    m_CurrentFollowTime = std::min(m_CurrentFollowTime + Time::Delta(), m_FollowTime);
    m_IsOnTarget = m_CurrentFollowTime >= m_FollowTime;
    // The eased curve needs a span above zero, so a follow time of 0 goes straight to 1. Half a
    // second into a 2 s flight gives about 0.16, not 0.25.
    const float progress = m_IsOnTarget ? 1 : glm::smoothstep(0.0f, m_FollowTime, m_CurrentFollowTime);
    Self().SetPosition(glm::mix(m_StartLocatorPos, m_TargetLocatorPos, progress));
    if (m_bFollowRotation)
        Self().SetRotation(glm::slerp(m_StartLocatorRotation, m_TargetLocatorRotation, progress));
}

REGISTER_TYPE(BoosterCardPositioner);

void BoosterCardPositioner::Describe(Fields<BoosterCardPositioner>& fields) {
    fields.Add("m_CardLocator", &BoosterCardPositioner::m_CardLocator).Required();
}

void BoosterCardPositioner::OnFirstFrame() {
    m_CardCamera = Scenes::Find("Card Camera")->Get<Camera>();
    m_UICamera = Scenes::Find("UI Camera")->Get<Camera>();
}

void BoosterCardPositioner::OnFrame() {
    const Vec3 onScreen = m_UICamera->WorldToScreen(m_CardLocator->Position());
    const Vec3 place = m_CardCamera->ScreenToWorld(Vec2(onScreen), onScreen.z);
    // The limit applies to the squared distance: a gap of 0.08 (0.0064) is left alone, one of 0.2
    // (0.04) is closed.
    if (SquaredLength(place - Self().Position()) > kStandstill)
        Self().SetPosition(place);
}

} // namespace KVB::Dravik
