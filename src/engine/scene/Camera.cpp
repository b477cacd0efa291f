/*
 * Describes a view and converts between world and screen. `ViewHeightAt` gives the view's height
 * at a distance and `PixelRect` its place on the screen; the projection matrix and the conversions
 * are built on these two, so drawing and picking agree. Enabled cameras stand in a roster, which
 * `All` and `Main` read.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Roster.h"
#include "engine/scene/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

REGISTER_TYPE(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("projection", &Camera::projection);
    fields.Add("fieldOfView", &Camera::fieldOfView);
    fields.Add("growsWithCanvas", &Camera::growsWithCanvas);
    fields.Add("orthographicSize", &Camera::orthographicSize);
    fields.Add("nearPlane", &Camera::nearPlane);
    fields.Add("farPlane", &Camera::farPlane);
    fields.Add("viewport", &Camera::viewport);
    fields.Add("depth", &Camera::depth);
    // Goes through the accessors, so the names are kept and the mask is rebuilt from them.
    fields.Add("layers", &Camera::LayerNames, &Camera::SetLayers);
    fields.Add("clear", &Camera::clear);
    fields.Add("background", &Camera::background);
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras(Roster<Camera>::All().begin(), Roster<Camera>::All().end());
    // Stable, so cameras of equal depth keep the roster's order.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : Roster<Camera>::All())
        if (camera->Self().Tag() == "MainCamera")
            return camera;
    return {};
}

void Camera::OnEnabled() {
    Roster<Camera>::Join(this);
}

void Camera::OnDisabled() {
    Roster<Camera>::Leave(this);
}

void Camera::SetLayers(std::vector<std::string> names) {
    m_LayerNames = std::move(names);
    layers = 0;
    for (const std::string& name : m_LayerNames)
        layers |= LayerNamed(name);
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of a turn and a move: the conjugate undoes a unit rotation. The object's scale
    // is left out.
    return glm::translate(glm::mat4_cast(glm::conjugate(Self().Rotation())), -Self().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    // Half the height at distance 1 is the tangent of half the angle. This recovers the angle with
    // any canvas growth included; 60 degrees without growth comes back as 60.
    if (projection == Projection::Perspective)
        return glm::perspectiveLH_NO(2 * std::atan(ViewHeightAt(1) / 2), Aspect(), nearPlane, farPlane);
    const Vec2 half = Vec2(Aspect(), 1) * ViewHeightAt(0) / 2.0f;
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Rect Camera::PixelRect() const {
    const Vec2 screen = Screen::Size();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

float Camera::Aspect() const {
    return PixelRect().width / PixelRect().height;
}

float Camera::ViewHeightAt(float distance) const {
    switch (projection) {
    case Projection::Perspective:
        // Proportional to distance, so zero at the camera and negative behind it. A canvas a
        // quarter taller than the reference gives 1.25 times the height.
        return 2 * distance * std::tan(glm::radians(fieldOfView) / 2) *
               (growsWithCanvas ? Screen::CanvasSize().y / Screen::kReferenceSize.y : 1);
    case Projection::Orthographic: return 2 * orthographicSize;
    case Projection::Canvas: break;
    }
    return Screen::CanvasSize().y * viewport.height;
}

Ray Camera::ScreenToRay(Vec2 screen) const {
    // In perspective the height at distance 0 is zero, so every ray starts at the camera.
    // Otherwise each pixel has its own origin and the rays are parallel.
    const Vec3 origin = ScreenToWorld(screen, 0);
    if (projection != Projection::Perspective)
        return {origin, Self().Forward()};
    return {origin, Normalised(ScreenToWorld(screen, farPlane) - origin)};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float distance) const {
    const Rect pixels = PixelRect();
    // Both axes are divided by the height, since pixels are square. With 1080 pixels and an
    // orthographic size of 5, 540 pixels to the right is 5 units.
    const Vec2 offset = (screen - pixels.Centre()) / pixels.height * ViewHeightAt(distance);
    return Self().Position() + Self().Rotation() * Vec3(offset, distance);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Rect pixels = PixelRect();
    const Vec3 view = glm::conjugate(Self().Rotation()) * (world - Self().Position());
    const float height = ViewHeightAt(view.z);
    // In perspective a point level with the camera has no height to divide by and lands on the
    // centre. One behind it comes out mirrored, so callers must check that z is positive.
    return {pixels.Centre() + (height == 0 ? Vec2(0) : Vec2(view) / height * pixels.height), view.z};
}

} // namespace Engine
