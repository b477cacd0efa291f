#pragma once

#include "ui/cards/CardLocator.h"

namespace Engine {
class Graphic;
}

namespace KVB::Dravik {

class CardAnimationNotify;

/// Moves a card after its locator: slowly at first, and at full speed by half the remaining way in each frame.
class FollowCardLocator final : public Component {
public:
    enum class FollowType { Straight, Spline };

    static void Describe(Fields<FollowCardLocator>& fields);

    void Follow(Ref<CardLocator> locator);
    /// Flies from the present locator to the connection's target. Without a present one it just follows.
    void FollowSpline(CardLocator::SplineConnection connection, float durationInSec);
    void TeleportAndFollow(Ref<CardLocator> locator);

    /// The card has come to rest, and a flight has had all its time.
    bool IsAtTarget() const { return m_IsAtTarget; }

    /// Takes one step towards the locator's tint, and tells whether there was any way to go.
    bool UpdateColor();

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    void OnCreated() override;
    void OnFrame() override;

    bool IsInFlight() const { return m_TypeToFollow == FollowType::Spline && !m_IsAtTarget && m_PrevLocator; }
    Pose AdvanceTarget();
    Vec3 Scale() const;
    void SetScale(Vec3 scale);

    Ref<CardLocator> m_PrevLocator;
    Ref<CardLocator> m_Locator;
    /// Counts down, since the curve belongs to the destination.
    float m_TimeAlongSpline = 0;
    float m_Acceleration = 250;
    float m_CurrentAcceleration = 0;
    Ref<Graphic> m_ColorTarget;
    float m_Velocity = 0;
    Ref<CardAnimationNotify> m_CardAnimation;
    bool m_IsAtTarget = false;
    FollowType m_TypeToFollow = FollowType::Straight;
    float m_CurrentTimeTowardsLocatorInSec = 0;
    float m_DurationTowardsLocatorInSec = 0;
};

} // namespace KVB::Dravik
