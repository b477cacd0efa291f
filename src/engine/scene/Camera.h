#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// A view along its object's forward axis. Cameras draw, and are hit, in the order of their depth.
class Camera final : public Component {
public:
    /// `Canvas` is orthographic with one world unit to a canvas unit.
    enum class Projection { Perspective, Orthographic, Canvas };
    /// What happens to the picture of the lower cameras: `Depth` keeps it, `Colour` replaces it.
    enum class Clear { Depth, Colour };

    static void Describe(Fields<Camera>& fields);
    /// The live cameras, lowest depth first.
    static std::vector<Ref<Camera>> All();
    /// The first live camera tagged "MainCamera".
    static Ref<Camera> Main();

    Mat4 ViewMatrix() const;
    /// To OpenGL's clip space.
    Mat4 ProjectionMatrix() const;
    /// The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    /// The height of the view in world units at a distance.
    float ViewHeightAt(float distance) const;

    Ray ScreenToRay(Vec2 screen) const;
    Vec3 ScreenToWorld(Vec2 screen, float distance) const;
    /// Screen pixels, with the distance in front of the camera as z.
    Vec3 WorldToScreen(Vec3 world) const;

    Projection projection = Projection::Perspective;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// On a screen taller than the reference the view grows as a canvas does, so that the two stay in register.
    bool growsWithCanvas = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 2000;
    /// In fractions of the screen.
    Rect viewport{0, 0, 1, 1};
    int depth = 0;
    LayerMask layers = LayerNamed("Default");
    Clear clear = Clear::Depth;
    Color background = kBlack;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    const std::vector<std::string>& LayerNames() const { return m_LayerNames; }
    void SetLayers(std::vector<std::string> names);

    std::vector<std::string> m_LayerNames{"Default"};
};

} // namespace Engine
