/*
 * Eases a card's position, rotation, scale and tint towards a locator, frame by frame. The follow
 * methods set the goal; OnFrame then asks AdvanceTarget for the pose to aim at and moves part of
 * the way there. On a spline flight the aim itself travels, as m_TimeAlongSpline runs from 1 at
 * the previous locator to 0 at the new one. AdvanceTarget has to run before UpdateColor within a
 * frame, since the tint blend uses that same value.
 */
#include "ui/cards/FollowCardLocator.h"

#include "engine/widgets/Graphic.h"
#include "kit/Mathfx.h"
#include "ui/cards/CardView.h"

namespace KVB::Dravik {
namespace {

/// The square of a step that is too small to matter.
constexpr float kRestingStep = 0.001f;
// Measured to the halfway rotation, so a card counts as settled within 2 degrees of its target.
constexpr float kRestingDegrees = 1;

} // namespace

REGISTER_TYPE(FollowCardLocator);

void FollowCardLocator::Describe(Fields<FollowCardLocator>& fields) {
    fields.Add("m_Acceleration", &FollowCardLocator::m_Acceleration);
    fields.Add("m_ColorTarget", &FollowCardLocator::m_ColorTarget);
}

void FollowCardLocator::OnCreated() {
    m_CardAnimation = Self().Get<CardAnimationNotify>();
}

void FollowCardLocator::Follow(Ref<CardLocator> locator) {
    m_Locator = locator;
    m_IsAtTarget = false;
    m_TypeToFollow = FollowType::Straight;
    m_TimeAlongSpline = 0;
}

void FollowCardLocator::FollowSpline(CardLocator::SplineConnection connection, float durationInSec) {
    if (!m_Locator)
        return Follow(connection.Target);

    // Saved before m_Locator is overwritten: the flip needs the old locator, and AdvanceTarget
    // blends away from it.
    m_PrevLocator = m_Locator;
    m_Locator = connection.FlipConnection(m_PrevLocator);
    m_Locator->CreateSplineToLocator(connection);
    m_TypeToFollow = FollowType::Spline;
    m_CurrentTimeTowardsLocatorInSec = 0;
    m_DurationTowardsLocatorInSec = durationInSec;
    m_IsAtTarget = false;
}

void FollowCardLocator::TeleportAndFollow(Ref<CardLocator> locator) {
    const Object& place = locator->Self();
    Self().SetPosition(place.Position());
    Self().SetRotation(place.Rotation());
    Self().SetLocalScale(place.LocalScale());
    SetScale(place.LocalScale());
    Follow(locator);
}

void FollowCardLocator::OnFrame() {
    if (!m_Locator)
        return;

    const Pose pose{Self().Position(), Self().Rotation(), Scale()};
    const Pose target = AdvanceTarget();
    const Vec3 scaleStep = (target.scale - pose.scale) * 0.5f;
    const Vec3 positionStep = (target.position - pose.position) * 0.5f;
    const Quat halfRotation = Slerp(pose.rotation, target.rotation, 0.5f);

    const float delta = Time::Delta();
    // UpdateColor comes first because && stops at the first false: placed later, it would miss
    // tint steps while the card is still moving. The limit of 0.001 is squared, so it allows a
    // step of about 0.032, or 0.063 of remaining way.
    const bool isSettled = !UpdateColor() && SquaredLength(scaleStep) <= kRestingStep &&
                           SquaredLength(positionStep) <= kRestingStep &&
                           AngleBetween(pose.rotation, halfRotation) <= kRestingDegrees;
    if (isSettled) {
        // A card can catch up with its travelling aim early, so on a spline rest counts as arrival
        // only once the duration is over.
        m_IsAtTarget =
            m_TypeToFollow == FollowType::Straight || m_CurrentTimeTowardsLocatorInSec >= m_DurationTowardsLocatorInSec;
        m_CurrentAcceleration *= delta * 0.8f;
    } else {
        m_IsAtTarget = false;
        m_CurrentAcceleration = Clamp01(m_CurrentAcceleration + delta * 0.5f);
    }

    // At 60 frames a second and the default 250 this is m_CurrentAcceleration * 4.17, so it
    // reaches 1 once the build-up passes 0.24, about half a second after a start from 0.
    m_Velocity = Clamp01(m_CurrentAcceleration * delta * m_Acceleration);
    SetScale(pose.scale + scaleStep * m_Velocity);
    Self().SetPosition(pose.position + positionStep * m_Velocity);
    Self().SetRotation(Slerp(pose.rotation, halfRotation, m_Velocity));
}

FollowCardLocator::Pose FollowCardLocator::AdvanceTarget() {
    const Object& destination = m_Locator->Self();
    if (!IsInFlight())
        return {destination.Position(), destination.Rotation(), destination.LocalScale()};

    m_CurrentTimeTowardsLocatorInSec += Time::Delta();
    // A duration of 0 counts as finished, which avoids the division and puts the aim at the
    // destination.
    const float progress =
        m_DurationTowardsLocatorInSec > 0 ? m_CurrentTimeTowardsLocatorInSec / m_DurationTowardsLocatorInSec : 1;
    m_TimeAlongSpline = Mathfx::Hermite(1, 0, progress);

    const Object& origin = m_PrevLocator->Self();
    return {m_Locator->GetWorldPositionAlongSpline(m_TimeAlongSpline),
            Slerp(destination.Rotation(), origin.Rotation(), m_TimeAlongSpline),
            Lerp(destination.LocalScale(), origin.LocalScale(), m_TimeAlongSpline)};
}

bool FollowCardLocator::UpdateColor() {
    if (!m_Locator || !m_Locator->IsTintColor() || !m_ColorTarget)
        return false;

    const Color target = IsInFlight() ? Lerp(m_Locator->TintColor(), m_PrevLocator->TintColor(), m_TimeAlongSpline)
                                      : m_Locator->TintColor();
    const Vec4 current = m_ColorTarget->tint.ToVec4();
    const Vec4 step = (target.ToVec4() - current) * 0.5f;
    m_ColorTarget->tint = Color::FromVec4(current + step * m_Velocity);
    return glm::dot(step, step) > kRestingStep;
}

// Scale and SetScale must use the same source, or OnFrame would measure its step against a value
// it never changes.
Vec3 FollowCardLocator::Scale() const {
    return m_CardAnimation ? m_CardAnimation->BaseScale : Self().LocalScale();
}

void FollowCardLocator::SetScale(Vec3 scale) {
    if (m_CardAnimation)
        m_CardAnimation->BaseScale = scale;
    else
        Self().SetLocalScale(scale);
}

} // namespace KVB::Dravik
