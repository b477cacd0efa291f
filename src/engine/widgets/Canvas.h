#pragma once

#include "engine/scene/Camera.h"

namespace Engine {

/// The root of a tree of widgets, which are drawn in hierarchy order.
///
/// With a camera, a canvas that lies in no other stands in front of that camera and fills its view with
/// `Screen::CanvasSize`. A canvas inside another keeps its own rectangle; it only takes its subtree out of the outer
/// one's order, and may name another camera. Without any camera it lies in the world, seen by the cameras of its layer.
class Canvas final : public Component {
public:
    static void Describe(Fields<Canvas>& fields);
    /// The live canvases from back to front: by the depth of their camera, then by sort order.
    static std::vector<Ref<Canvas>> All();
    /// Places the canvases in front of their cameras. The runtime calls this.
    static void FitAll();

    /// Its own camera, or else that of the canvas around it.
    Ref<Camera> ViewCamera() const;

    int sortOrder = 0;
    float planeDistance = 1000;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    Ref<Canvas> Outer() const;
    void Fit();

    Ref<Camera> m_Camera;
    std::string m_CameraTag;
};

/// Fades or disables a whole subtree.
class CanvasGroup final : public Component {
public:
    static void Describe(Fields<CanvasGroup>& fields);
    /// Whether no group on or above the object forbids interaction.
    static bool AllowsInteraction(const Object& object);

    float alpha = 1;
    /// Off, buttons and sliders below still catch the pointer but do not answer.
    bool interactable = true;
    /// Off, the pointer passes through everything below.
    bool hit = true;
};

/// Clips drawing and hits below its object to the object's rectangle.
class Mask final : public Component {};

/// Where a widget's world point appears on the screen, through the camera of its canvas.
Vec2 WidgetToScreen(const Object& widget, Vec3 world);
/// The point of a widget's own space that lies under a screen position.
Vec2 ScreenToWidget(const Object& widget, Vec2 screen);

} // namespace Engine
