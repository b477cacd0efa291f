/*
 * Fits canvases to their cameras, orders them, and answers for the widgets below them which camera
 * sees them and whether they may be used. Enabled canvases join a roster, which FitAll and All
 * walk. Only an outermost canvas with a camera is placed and scaled; a nested one takes its camera
 * from the canvas around it unless it has its own.
 */
#include "engine/widgets/Canvas.h"

#include "engine/scene/Roster.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Graphic.h"

#include <limits>

namespace Engine {
namespace {

// A widget outside any canvas, or on one without a camera, is seen by the main camera.
Ref<Camera> CameraOf(const Object& widget) {
    const Ref<Canvas> canvas = widget.FindInParents<Canvas>();
    const Ref<Camera> camera = canvas ? canvas->ViewCamera() : nullptr;
    return camera ? camera : Camera::Main();
}

} // namespace

REGISTER_TYPE(Canvas);
REGISTER_TYPE(CanvasGroup);
REGISTER_TYPE(Mask);

void Canvas::Describe(Fields<Canvas>& fields) {
    // The widgets on a canvas find their rectangles in place when they are created.
    fields.Turn(-1000);
    fields.Add("camera", &Canvas::m_Camera);
    fields.Add("cameraTag", &Canvas::m_CameraTag);
    fields.Add("sortOrder", &Canvas::sortOrder);
    fields.Add("planeDistance", &Canvas::planeDistance);
}

std::vector<Ref<Canvas>> Canvas::All() {
    std::vector<Ref<Canvas>> canvases(Roster<Canvas>::All().begin(), Roster<Canvas>::All().end());
    // Camera depth comes first and sortOrder only settles ties: depth -1 with order 5 precedes
    // depth 0 with order 1. Canvases without a camera lead, and full ties keep the roster's order.
    std::ranges::stable_sort(canvases, {}, [](const Ref<Canvas>& canvas) {
        const Ref<Camera> camera = canvas->ViewCamera();
        return std::pair(camera ? camera->depth : std::numeric_limits<int>::min(), canvas->sortOrder);
    });
    return canvases;
}

void Canvas::FitAll() {
    // The roster is looked up anew at each step, so no iterator is held across Fit.
    for (std::size_t i = 0; i < Roster<Canvas>::All().size(); ++i)
        Roster<Canvas>::All()[i]->Fit();
}

Ref<Camera> Canvas::ViewCamera() const {
    if (m_Camera)
        return m_Camera;
    const Ref<Canvas> outer = Outer();
    return outer ? outer->ViewCamera() : nullptr;
}

void Canvas::OnCreated() {
    Fit();
}

void Canvas::OnEnabled() {
    Roster<Canvas>::Join(this);
    Fit();
}

void Canvas::OnDisabled() {
    Roster<Canvas>::Leave(this);
}

Ref<Canvas> Canvas::Outer() const {
    // The search starts at the parent, so that the canvas does not find itself.
    const Ref<Object> parent = Self().Parent();
    return parent ? parent->FindInParents<Canvas>() : nullptr;
}

void Canvas::Fit() {
    // The tag is tried on each Fit until it yields a camera, so one that is loaded later is still
    // picked up.
    if (!m_Camera && !m_CameraTag.empty())
        if (const Ref<Object> tagged = Scenes::FindByTag(m_CameraTag))
            m_Camera = tagged->Get<Camera>();
    // A nested canvas keeps the rectangle it was given.
    if (!m_Camera || Outer())
        return;

    const Vec2 size = Screen::CanvasSize() * m_Camera->viewport.Size();
    const Quat facing = m_Camera->Self().Rotation();
    Self().SetSize(size);
    Self().SetPosition(m_Camera->Self().Position() + facing * kForward * planeDistance);
    Self().SetRotation(facing);
    // Makes the height fill the view exactly: 10 world units seen at that distance and a canvas
    // 1080 high give a scale of about 0.0093.
    Self().SetLocalScale(Vec3(m_Camera->ViewHeightAt(planeDistance) / size.y));
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha);
    fields.Add("interactable", &CanvasGroup::interactable);
    fields.Add("hit", &CanvasGroup::hit);
}

// Climbs to the root and stops at the first enabled group that forbids interaction. A disabled
// group has no say, and an inner group cannot lift the ban of an outer one.
bool CanvasGroup::AllowsInteraction(const Object& object) {
    const Ref<CanvasGroup> group = object.Get<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable)
        return false;
    return !object.Parent() || AllowsInteraction(*object.Parent());
}

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::color);
    fields.Add("tint", &Graphic::tint);
    fields.Add("hit", &Graphic::hit);
    const auto alpha = [](const Graphic& graphic) { return graphic.color.a; };
    // A second way to reach the alpha inside `color`; it stores nothing of its own.
    fields.Add("alpha", alpha, [](Graphic& graphic, float value) { graphic.color.a = value; }).Alias();
}

Vec2 WidgetToScreen(const Object& widget, Vec3 world) {
    return CameraOf(widget)->WorldToScreen(world);
}

Vec2 ScreenToWidget(const Object& widget, Vec2 screen) {
    // When the ray gives no point the answer is (0, 0), the same as for a hit there.
    return widget.Intersect(CameraOf(widget)->ScreenToRay(screen)).value_or(Vec2(0));
}

} // namespace Engine
