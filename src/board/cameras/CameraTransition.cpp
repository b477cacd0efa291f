/*
 * Blends the camera's position, rotation and field of view from where they are to a target, frame
 * by frame. Each StartMovement makes the camera a child of its target and notes both poses, Start
 * resets the clock, and OnFrame does the blending until the time is up.
 */
#include "board/cameras/CameraTransition.h"

namespace KVB::Dravik::Cameras {

REGISTER_TYPE(CameraTransition);

void CameraTransition::StartMovement(CameraLocator& targetLocator, float durationInSec, Transition transition) {
    m_TargetObject = nullptr;
    // Reparenting comes before the pose is read, so that start and target are both in the
    // locator's space.
    Self().SetParent(&targetLocator.Self());
    m_InitialPosition = Self().LocalPosition();
    m_InitialRotation = Self().LocalRotation();
    m_TargetPosition = Vec3(0);
    m_TargetRotation = CameraLocator::Downwards();
    Start(targetLocator, durationInSec, transition);
}

void CameraTransition::StartMovement(Object& targetObject, const CameraLocator& localOffsetOfPawn, float durationInSec,
                                     Transition transition) {
    m_TargetObject = &targetObject;
    Self().SetParent(&targetObject);
    m_InitialPosition = Self().Position();
    m_InitialRotation = Self().Rotation();
    // Worked out once: if the object moves on during the blend, the aim stays where it was.
    m_TargetPosition = targetObject.Position() + localOffsetOfPawn.Self().LocalPosition();
    m_TargetRotation = CameraLocator::Downwards() * localOffsetOfPawn.Self().LocalRotation();
    Start(localOffsetOfPawn, durationInSec, transition);
}

void CameraTransition::Start(const CameraLocator& view, float durationInSec, Transition transition) {
    m_Camera = Self().Get<Camera>();
    m_InitialFOV = m_Camera->fieldOfView;
    // A view without a field of view of its own blends from the current value to itself.
    m_TargetFOV = view.FOV() > 0 ? view.FOV() : m_InitialFOV;
    m_DurationInSec = durationInSec;
    m_CurrentTime = 0;
    m_TransitionType = transition;
    m_Running = true;
}

void CameraTransition::OnFrame() {
    if (!m_Running)
        return;
    m_CurrentTime += Time::Delta();
    m_Running = m_CurrentTime < m_DurationInSec;

    // The last step uses exactly 1, which lands on the target and avoids dividing by a duration of
    // 0. With a duration of 2, a time of 1.5 eases at 0.75, and 2.1 ends the move.
    const float progress = m_Running ? Mathfx::Ease(m_TransitionType, 0, 1, m_CurrentTime / m_DurationInSec) : 1;
    const Vec3 position = Lerp(m_InitialPosition, m_TargetPosition, progress);
    const Quat rotation = Slerp(m_InitialRotation, m_TargetRotation, progress);
    m_Camera->fieldOfView = Lerp(m_InitialFOV, m_TargetFOV, progress);
    if (m_TargetObject) {
        Self().SetPosition(position);
        Self().SetRotation(rotation);
    } else {
        Self().SetLocalPosition(position);
        Self().SetLocalRotation(rotation);
    }
}

} // namespace KVB::Dravik::Cameras
