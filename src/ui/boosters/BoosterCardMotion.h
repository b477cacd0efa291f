#pragma once

#include "kit/Kit.h"

namespace Engine {
class Camera;
}

namespace KVB::Dravik {

class CardLocator;

/// Flies a hint card from one locator to another. Each pose counts as it was when its locator was set.
class BoosterCardLocatorFollower final : public Component {
public:
    Ref<CardLocator> TargetLocator() const { return m_TargetLocator; }
    void SetTargetLocator(Ref<CardLocator> target);
    void SetStartLocator(const CardLocator& start);
    void SetFollowRotation(bool follows) { m_bFollowRotation = follows; }
    float FollowTime() const { return m_FollowTime; }
    /// Starts the flight's clock again.
    void SetFollowTime(float seconds);
    bool IsOnTarget() const { return m_IsOnTarget; }

    /// Sets off from wherever the card is now.
    void FlyTo(Ref<CardLocator> target, float seconds);
    /// Jumps to where the target is now.
    void SnapToLocator();

private:
    void OnFrame() override;
    void StartFrom(const Object& place);

    Ref<CardLocator> m_TargetLocator;
    Vec3 m_TargetLocatorPos{0};
    Quat m_TargetLocatorRotation = kNoRotation;
    bool m_bFollowRotation = false;
    Vec3 m_StartLocatorPos{0};
    Quat m_StartLocatorRotation = kNoRotation;
    float m_FollowTime = 0;
    float m_CurrentFollowTime = 1;
    bool m_IsOnTarget = true;
};

/// Keeps an object of the card camera on the spot of the screen where the interface camera shows a locator.
class BoosterCardPositioner final : public Component {
public:
    static void Describe(Fields<BoosterCardPositioner>& fields);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Object> m_CardLocator;
    Ref<Camera> m_CardCamera;
    Ref<Camera> m_UICamera;
};

} // namespace KVB::Dravik
