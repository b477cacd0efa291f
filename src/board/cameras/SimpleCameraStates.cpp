/*
 * Computes one view per frame from a list of configurations and writes it to the camera's field of
 * view, position and rotation. SetState changes the selection and restarts the blend from the
 * previous one; the weight advances by itself only with m_AutoInterpolate on. The result is kept
 * in c and cameraLocation, from which HorizontalScale derives the turn.
 */
#include "board/cameras/SimpleCameraStates.h"

#include "engine/scene/Camera.h"

namespace KVB::Dravik::Cameras {

REGISTER_TYPE(SimpleCameraStates);

void CameraConfiguration::Describe(Fields<CameraConfiguration>& fields) {
    fields.Add("name", &CameraConfiguration::name);
    fields.Add("cameraBoundings", &CameraConfiguration::cameraBoundings);
    fields.Add("cameraLocation", &CameraConfiguration::cameraLocation);
    fields.Add("cameraHeight", &CameraConfiguration::cameraHeight);
    fields.Add("cameraFOV", &CameraConfiguration::cameraFOV);
    fields.Add("lookAtCenterTilt", &CameraConfiguration::lookAtCenterTilt);
    fields.Add("lookAtCenterStrength", &CameraConfiguration::lookAtCenterStrength);
    fields.Add("leftRotation", &CameraConfiguration::leftRotation);
    fields.Add("rightRotation", &CameraConfiguration::rightRotation);
}

void SimpleCameraStates::Describe(Fields<SimpleCameraStates>& fields) {
    fields.Add("m_Configurations", &SimpleCameraStates::m_Configurations);
    fields.Add("m_Interpolation", &SimpleCameraStates::m_Interpolation);
    fields.Add("m_AutoInterpolate", &SimpleCameraStates::m_AutoInterpolate);
    fields.Add("m_InterpolationChangeSpeed", &SimpleCameraStates::m_InterpolationChangeSpeed);
    fields.Operation("SetState", &SimpleCameraStates::SetState);
}

CameraConfiguration SimpleCameraStates::Interpolate(const CameraConfiguration& a, const CameraConfiguration& b,
                                                    float value) {
    // Corner and size are blended apart because a Rect is built from them. Halfway between corners
    // -10 and 0 with widths 20 and 10, the view starts at -5 and is 15 wide.
    const Vec2 corner = Lerp(a.cameraBoundings.Min(), b.cameraBoundings.Min(), value);
    const Vec2 size = Lerp(a.cameraBoundings.Size(), b.cameraBoundings.Size(), value);
    // The name is not blended, so the result carries the default one.
    return {
        .cameraBoundings = {corner.x, corner.y, size.x, size.y},
        .cameraLocation = Lerp(a.cameraLocation, b.cameraLocation, value),
        .cameraHeight = Lerp(a.cameraHeight, b.cameraHeight, value),
        .cameraFOV = Lerp(a.cameraFOV, b.cameraFOV, value),
        .lookAtCenterTilt = Lerp(a.lookAtCenterTilt, b.lookAtCenterTilt, value),
        .lookAtCenterStrength = Lerp(a.lookAtCenterStrength, b.lookAtCenterStrength, value),
        .leftRotation = Lerp(a.leftRotation, b.leftRotation, value),
        .rightRotation = Lerp(a.rightRotation, b.rightRotation, value),
    };
}

void SimpleCameraStates::SetState(int config) {
    // Any index is accepted here, since OnFrame clamps both. Choosing the current state again
    // makes the two equal, and then nothing is blended.
    m_PreviousConfig = std::exchange(m_SelectedConfiguration, config);
    m_Interpolation = 0;
}

float SimpleCameraStates::HorizontalScale() const {
    const Rect& bounds = c.cameraBoundings;
    // For bounds from -10 with a width of 20, an x of 5 gives 5 / 20 + 0.5 = 0.75. Bounds without
    // width count as the middle.
    return bounds.width > 0 ? (cameraLocation.x - bounds.Centre().x) / bounds.width + 0.5f : 0.5f;
}

void SimpleCameraStates::OnFrame() {
    if (m_AutoInterpolate)
        m_Interpolation = Clamp01(m_Interpolation + Time::Delta() * m_InterpolationChangeSpeed);
    if (m_Configurations.empty())
        return;

    // The list must not be empty here, or the upper limit would be -1 and the clamps would have no
    // valid range.
    const int last = static_cast<int>(m_Configurations.size()) - 1;
    m_SelectedConfiguration = std::clamp(m_SelectedConfiguration, 0, last);
    m_PreviousConfig = std::clamp(m_PreviousConfig, 0, last);
    // A copy, so that the blending and clamping below leave the stored configuration alone.
    c = m_Configurations[m_SelectedConfiguration];
    if (m_PreviousConfig != m_SelectedConfiguration)
        c = Interpolate(m_Configurations[m_PreviousConfig], c, m_Interpolation);
    c.lookAtCenterStrength = glm::clamp(c.lookAtCenterStrength, 0.0f, 1.0f);

    // Has to come before HorizontalScale, which reads this member; staying within the bounds keeps
    // its result between 0 and 1.
    cameraLocation = glm::clamp(c.cameraLocation, c.cameraBoundings.Min(), c.cameraBoundings.Max());
    // The second board coordinate becomes z, and the height goes into y.
    cameraTranslation = {cameraLocation.x, c.cameraHeight, cameraLocation.y};
    Self().Get<Camera>()->fieldOfView = c.cameraFOV;
    Self().SetLocalPosition(cameraTranslation);
    Self().SetLocalRotation(Slerp(Euler(c.leftRotation), Euler(c.rightRotation), HorizontalScale()));
}

} // namespace KVB::Dravik::Cameras
