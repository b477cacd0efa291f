#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::Cameras {

/// One view from above. Places are (x, z) on the board.
struct CameraConfiguration {
    static void Describe(Fields<CameraConfiguration>& fields);

    std::string name = "Cam Config";
    Rect cameraBoundings{-10, -10, 20, 20};
    Vec2 cameraLocation{0};
    float cameraHeight = 10;
    float cameraFOV = 60;
    float lookAtCenterTilt = 10;
    Vec2 lookAtCenterStrength{0};
    /// Euler angles at the two sides of the boundings.
    Vec3 leftRotation{0};
    Vec3 rightRotation{0};
};

/// Blends the camera on its object between fixed views.
class SimpleCameraStates final : public Component {
public:
    static void Describe(Fields<SimpleCameraStates>& fields);
    static CameraConfiguration Interpolate(const CameraConfiguration& a, const CameraConfiguration& b, float value);

    void SetState(int config);
    /// 0 at the left side of the boundings, 1 at the right.
    float HorizontalScale() const;

    Vec2 cameraLocation{0};

private:
    void OnFirstFrame() override { m_SelectedConfiguration = 0; }
    void OnFrame() override;

    std::vector<CameraConfiguration> m_Configurations;
    int m_PreviousConfig = 0;
    int m_SelectedConfiguration = 0;
    float m_Interpolation = 0;
    bool m_AutoInterpolate = false;
    float m_InterpolationChangeSpeed = 0;
    Vec3 cameraTranslation{0};
    /// The view in effect.
    CameraConfiguration c;
};

} // namespace KVB::Dravik::Cameras
