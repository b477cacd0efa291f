/*
 * Declares a timed ride along a curve: a caller starts it with a camera, a duration and an easing,
 * then polls IsRunning or TimeAlongSpline.
 */
#pragma once

#include "board/cameras/CameraLocator.h"
#include "engine/scene/Camera.h"
#include "kit/Mathfx.h"

namespace Engine {
class SplineCursor;
}

namespace KVB::Dravik {

/// Carries a camera along the curve on its object.
class FollowSpline final : public Component {
public:
    static void Describe(Fields<FollowSpline>& fields);

    const std::string& SplineId() const { return m_SplineId; }
    bool IsRunning() const { return m_IsRunning; }
    /// The eased progress, from 0 to 1.
    float TimeAlongSpline() const { return m_TimeAlongSpline; }

    // Takes over the camera's parent and local placement and leaves them so when the ride ends. A
    // call during a ride starts again from 0.
    void StartMovement(Camera& camera, float duration, Transition transition);
    // The cursor stays where it is.
    void StopMovement() { m_IsRunning = false; }

private:
    void OnCreated() override;
    void OnFrame() override;

    std::string m_SplineId;
    Ref<SplineCursor> m_SplineCursorLocation;
    Ref<CameraLocator> m_CameraLocator;
    bool m_IsRunning = false;
    // A double, so that the subtraction from the clock is done before narrowing to float.
    double m_TimeStarted = 0;
    float m_InverseDurationInSec = 0;
    Transition m_Transition = Transition::None;
    float m_TimeAlongSpline = 0;
};

} // namespace KVB::Dravik
