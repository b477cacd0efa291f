#include "board/cameras/FlightFraming.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace KVB::Dravik::Cameras {
namespace {

/// Where the camera must stand, along its own axes, for the points to touch the edges of a view whose half width and
/// half height are `tangents` at a distance of 1.
struct Fit {
    Vec3 offset;
    /// How much further back the sides want the camera than the top and bottom do: 0 where both edges are touched.
    float imbalance;
};

Fit FitTangents(std::span<const Vec3> seen, Vec2 tangents, Vec2 placement) {
    // A point is inside when |x| <= tangent * z on each axis; each edge bounds the offset from one side.
    constexpr float kNone = -std::numeric_limits<float>::max();
    float right = kNone, left = kNone, top = kNone, bottom = kNone;
    for (const Vec3& point : seen) {
        right = std::max(right, point.x - tangents.x * point.z);
        left = std::max(left, -point.x - tangents.x * point.z);
        top = std::max(top, point.y - tangents.y * point.z);
        bottom = std::max(bottom, -point.y - tangents.y * point.z);
    }
    const float acrossZ = -(right + left) / (2 * tangents.x);
    const float upZ = -(top + bottom) / (2 * tangents.y);
    const float z = std::min(acrossZ, upZ);
    // The binding pair of edges leaves one place; the other pair leaves a span to place the points in.
    const float x = Lerp(-left - tangents.x * z, right + tangents.x * z, placement.x);
    const float y = Lerp(-bottom - tangents.y * z, top + tangents.y * z, placement.y);
    return {{x, y, z}, upZ - acrossZ};
}

} // namespace

Framing FrameAll(const Engine::Camera& camera, std::span<const Vec3> points, float aspect, float margin, Vec2 placement,
                 Vec2 fieldsOfView) {
    const Object& self = camera.Self();
    std::vector<Vec3> seen;
    seen.reserve(points.size());
    for (const Vec3& point : points)
        seen.push_back(glm::conjugate(self.LocalRotation()) * (point - self.LocalPosition()));
    if (seen.empty())
        return {Vec3(0), camera.fieldOfView};

    // A camera that grows with the canvas opens wider than its field of view says, by the same factor at any width.
    const float growth = camera.ViewHeightAt(1) / (2 * std::tan(glm::radians(camera.fieldOfView) / 2));
    const float inside = 1 - margin;
    const auto fitFor = [&](float halfHeight) {
        return FitTangents(seen, Vec2(aspect, 1) * halfHeight * inside, placement);
    };
    // A wider view from closer by changes the shape that points at different depths make in the frame, so there may
    // be one view in the range at which the sides and the top and bottom bind together; failing that, the view that
    // comes nearest to it.
    float low = std::tan(glm::radians(fieldsOfView.x) / 2), high = std::tan(glm::radians(fieldsOfView.y) / 2);
    const Fit atLow = fitFor(low), atHigh = fitFor(high);
    float best = std::abs(atLow.imbalance) < std::abs(atHigh.imbalance) ? low : high;
    if ((atLow.imbalance < 0) != (atHigh.imbalance < 0)) {
        const bool lowIsBelow = atLow.imbalance < 0;
        for (int step = 0; step < 40; ++step) {
            const float middle = (low + high) / 2;
            ((fitFor(middle).imbalance < 0) == lowIsBelow ? low : high) = middle;
        }
        best = (low + high) / 2;
    }
    const Fit fit = fitFor(best);
    return {fit.offset, glm::degrees(2 * std::atan(best / growth))};
}

REGISTER_TYPE(FlightFraming);

void FlightFraming::Describe(Fields<FlightFraming>& fields) {
    fields.Add("m_Subject", &FlightFraming::m_Subject);
    fields.Add("m_Margin", &FlightFraming::m_Margin);
    fields.Add("m_Placement", &FlightFraming::m_Placement);
    fields.Add("m_FieldsOfView", &FlightFraming::m_FieldsOfView);
    fields.Add("m_Weight", &FlightFraming::m_Weight);
}

void FlightFraming::OnCreated() {
    m_Camera = Self().Get<Engine::Camera>();
}

void FlightFraming::OnLateFrame() {
    Object& self = Self();
    if (m_Weight <= 0) {
        m_Framing.reset();
        return;
    }
    // Only a pose that the clip has set this frame is corrected, so that a paused clip is not corrected twice.
    if (!m_Camera->IsEnabled() || self.LocalPosition() == m_Written)
        return;
    // While the weight is whole the shot is framed afresh for each turn of the clip; as it fades the last framing
    // holds, so that the camera eases back onto the clip's path instead of swinging round the subject.
    if (!m_Framing || m_Weight >= 1 || m_Camera->Aspect() != m_FramedAspect) {
        m_FramedAspect = m_Camera->Aspect();
        m_Framing = FrameAll(*m_Camera, m_Subject, m_FramedAspect, m_Margin, m_Placement, m_FieldsOfView);
        m_Framing->offset = self.LocalRotation() * m_Framing->offset;
    }
    const float weight = Clamp01(m_Weight);
    self.SetLocalPosition(self.LocalPosition() + m_Framing->offset * weight);
    m_Camera->fieldOfView = Lerp(m_Camera->fieldOfView, m_Framing->fieldOfView, weight);
    m_Written = self.LocalPosition();
}

} // namespace KVB::Dravik::Cameras
