#pragma once

#include "engine/scene/Camera.h"
#include "kit/Kit.h"

namespace KVB::Dravik::Cameras {

/// How far to move a camera along its own axes, and how wide to open it, so that a set of points fills its frame.
struct Framing {
    Vec3 offset{0};
    /// The vertical field of view, in degrees, before a camera that grows with the canvas widens it.
    float fieldOfView = 0;
};

/// Frames `points` of the camera's parent space for a screen of `aspect`, keeping the camera's rotation: the
/// points stay `margin` (a fraction of the half frame) inside every edge and, within `fieldsOfView`, open the view
/// until they reach both the sides and the top and bottom. Where they cannot, `placement` says where they sit in the
/// space left over, from (0, 0) at the lower left of the frame to (1, 1) at its upper right.
Framing FrameAll(const Engine::Camera& camera, std::span<const Vec3> points, float aspect, float margin, Vec2 placement,
                 Vec2 fieldsOfView);

/// Fits the opening shot of a flight to the screen: the clip is composed once, and on a screen of any shape this moves
/// the camera and opens its view so that the subject fills the frame whole. `m_Weight`, which the clip animates, fades
/// the correction in and out, so the flight keeps its path and its timing wherever the weight is 0.
class FlightFraming final : public Component {
public:
    static void Describe(Fields<FlightFraming>& fields);

    std::span<const Vec3> Subject() const { return m_Subject; }
    float Margin() const { return m_Margin; }

private:
    void OnCreated() override;
    void OnLateFrame() override;

    /// What must be seen whole, in the space of the camera's parent.
    std::vector<Vec3> m_Subject;
    float m_Margin = 0.04f;
    Vec2 m_Placement{0.5f, 0.5f};
    /// The narrowest and widest vertical view, in degrees, that the framing may choose.
    Vec2 m_FieldsOfView{30, 70};
    float m_Weight = 0;

    Ref<Engine::Camera> m_Camera;
    /// The offset in the parent's space, once the shot has been framed.
    std::optional<Framing> m_Framing;
    float m_FramedAspect = 0;
    Vec3 m_Written{0};
};

} // namespace KVB::Dravik::Cameras
