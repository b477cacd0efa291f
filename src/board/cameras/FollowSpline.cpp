/*
 * Puts a camera on a locator and drives the curve's cursor from start to end in a given time.
 * StartMovement attaches the camera and notes the clock; OnFrame then turns elapsed time into an
 * eased distance ratio. The component enables itself for a run and disables itself in the first
 * frame that finds the run over.
 */
#include "board/cameras/FollowSpline.h"

#include "engine/animation/Spline.h"
#include "kit/Exceptions.h"

namespace KVB::Dravik {

REGISTER_TYPE(FollowSpline);

void FollowSpline::Describe(Fields<FollowSpline>& fields) {
    fields.Add("m_SplineId", &FollowSpline::m_SplineId);
    fields.Add("m_SplineCursorLocation", &FollowSpline::m_SplineCursorLocation);
    fields.Add("m_CameraLocator", &FollowSpline::m_CameraLocator);
}

void FollowSpline::OnCreated() {
    // References set in the data win, and the children are searched only for those left empty.
    if (!m_CameraLocator)
        m_CameraLocator = Self().FindInChildren<CameraLocator>();
    if (!m_SplineCursorLocation)
        m_SplineCursorLocation = Self().FindInChildren<SplineCursor>();
    if (!m_SplineCursorLocation)
        throw InvalidGameObjectException("The curve has no SplineCursor for FollowSpline to move!");
    m_SplineCursorLocation->SetDistanceRatio(0);
}

void FollowSpline::StartMovement(Camera& camera, float duration, Transition transition) {
    if (m_CameraLocator->IsOverwriteFOV())
        camera.fieldOfView = m_CameraLocator->FOV();
    // The parent changes first, so that the local values reset below are relative to the locator.
    camera.Self().SetParent(&m_CameraLocator->Self());
    camera.Self().SetLocalPosition(Vec3(0));
    camera.Self().SetLocalRotation(kNoRotation);
    camera.Self().SetLocalScale(Vec3(1));

    // The lower bound keeps the division finite for a duration of 0. A duration of 4 gives 0.25,
    // so after 3 seconds the progress is 0.75.
    m_InverseDurationInSec = 1 / std::max(duration, std::numeric_limits<float>::epsilon());
    m_TimeStarted = Time::Now();
    m_Transition = transition;
    m_TimeAlongSpline = 0;
    m_IsRunning = true;
    SetEnabled(true);
}

void FollowSpline::OnFrame() {
    if (!m_IsRunning)
        return SetEnabled(false);
    const float progress = static_cast<float>(Time::Now() - m_TimeStarted) * m_InverseDurationInSec;
    m_IsRunning = progress < 1;
    // A late frame may overshoot, so the end is set to exactly 1.
    m_TimeAlongSpline = m_IsRunning ? Mathfx::Ease(m_Transition, 0, 1, progress) : 1;
    m_SplineCursorLocation->SetDistanceRatio(m_TimeAlongSpline);
}

} // namespace KVB::Dravik
