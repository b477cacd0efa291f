#pragma once

#include "board/cameras/CameraLocator.h"
#include "engine/scene/Camera.h"
#include "kit/Mathfx.h"

namespace KVB::Dravik::Cameras {

/// Eases the camera on its object to one target at a time, and leaves it a child of that target.
class CameraTransition final : public Component {
public:
    bool IsRunning() const { return m_Running; }

    /// A move without duration ends in the next frame.
    void StartMovement(CameraLocator& targetLocator, float durationInSec, Transition transition);
    /// Aims for where the object is now, plus the locator's offset along the world's axes.
    void StartMovement(Object& targetObject, const CameraLocator& localOffsetOfPawn, float durationInSec,
                       Transition transition);
    void StopMovement() { m_Running = false; }

private:
    void OnFrame() override;
    void Start(const CameraLocator& view, float durationInSec, Transition transition);

    bool m_Running = false;
    Ref<Camera> m_Camera;
    float m_DurationInSec = 0;
    float m_CurrentTime = 0;
    Transition m_TransitionType = Transition::None;
    /// With a target object the poses are in world space, without one in the locator's.
    Ref<Object> m_TargetObject;
    Vec3 m_InitialPosition{0}, m_TargetPosition{0};
    Quat m_InitialRotation = kNoRotation, m_TargetRotation = kNoRotation;
    float m_InitialFOV = 0, m_TargetFOV = 0;
};

} // namespace KVB::Dravik::Cameras
