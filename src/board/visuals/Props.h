#pragma once

#include "engine/scene/Collider.h"
#include "kit/Kit.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik {

/// Swings its object one way on one call and back on the next, from wherever it has got to.
class AnimatedRotation final : public Component {
public:
    enum class ROTATION_AXIS { X, Y, Z };

    static void Describe(Fields<AnimatedRotation>& fields);

    void StartAnimating();

private:
    void OnCreated() override;
    Routine RotateNow();

    float m_RotateAmount = 180;
    float m_RotateDuration = 0.5f;
    ROTATION_AXIS m_RotationAxis = ROTATION_AXIS::Z;

    Vec3 m_StartAngle{0};
    Vec3 m_EndAngle{0};
    /// Kept here because angles read back from a rotation wrap round, and would send a swing the long way.
    Vec3 m_Angle{0};
    bool m_Forward = true;
    bool m_CurrentlyAnimating = false;
    RoutineHandle m_AnimIEnum;
};

/// Beside a trigger volume: opens the main doors for whatever enters it.
class OpenMansionMainDoors final : public Component, public ITriggerHandler {
public:
    static void Describe(Fields<OpenMansionMainDoors>& fields);

private:
    void OnCreated() override;
    void OnTriggerEnter(BoxCollider& other) override;

    Ref<Animator> m_DoorAnimator;
    std::shared_ptr<AudioClip> m_OpenDoor;
    Ref<AudioSource> m_Audio;
};

/// Beside a trigger volume: opens each door whose collider named "DoorOpeningIntro" it meets. The door's animator is
/// two levels above that collider.
class DoorOpeningIntro final : public Component, public ITriggerHandler {
    void OnTriggerEnter(BoxCollider& other) override;
};

/// Marks the centre of a room for developers' views.
class DebugRoomLocator final : public Component {
public:
    /// Where its first text is, or else its own position.
    Vec3 RoomLocation() const;
};

} // namespace KVB::Dravik
