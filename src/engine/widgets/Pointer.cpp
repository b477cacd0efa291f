/*
 * Finds what lies under the pointer and turns each frame's input into press, drag, tap and wheel
 * events. `Dispatch` drives a single shared gesture: a press fixes which objects receive presses
 * and drags, moves may turn it into a drag, and the release ends it. The targets stay fixed while
 * the pointer travels, so a drag goes on outside the object where it began. Wheel events are
 * independent of the gesture and do their own hit test.
 */
#include "engine/widgets/Pointer.h"

#include "engine/scene/Collider.h"
#include "engine/scene/Handlers.h"
#include "engine/scene/Input.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

#include <limits>
#include <ranges>

namespace Engine::Pointer {
namespace {

/// How far a press may wander, in canvas units, and still be a tap.
constexpr float kDragThreshold = 24;

/// From a press to its release.
struct Gesture {
    PointerEvent event;
    // Emptied early when another object takes over the gesture by dragging.
    Ref<Object> pressed;
    // Chosen at the press, long before it is known whether a drag will follow.
    Ref<Object> dragged;
    bool isDragging = false;
};

Gesture s_Gesture;

template <class T>
T* Live(const Object& object) {
    T* component = object.Get<T>().Get();
    return component && component->IsLive() ? component : nullptr;
}

bool Covers(const Object& object, const Ray& ray) {
    const std::optional<Vec2> point = object.Intersect(ray);
    return point && object.LocalRect().Contains(*point);
}

// Applies to the whole subtree: a group can release it everywhere, a mask only outside its own
// rectangle. Disabled components have no say.
bool LetsThrough(const Object& object, const Ray& ray) {
    const CanvasGroup* group = Live<CanvasGroup>(object);
    return (group && !group->hit) || (Live<Mask>(object) && !Covers(object, ray));
}

Object* HitGraphic(Object& object, const Ray& ray) {
    if (LetsThrough(object, ray))
        return nullptr;
    // Later children are drawn over earlier ones and over their parent, so the search runs
    // backwards and tries the object itself last. Nested canvases are left out because `HitTest`
    // visits them separately.
    for (const std::unique_ptr<Object>& child : object.ChildSpan() | std::views::reverse)
        if (child->IsActive() && !child->Get<Canvas>())
            if (Object* found = HitGraphic(*child, ray))
                return found;
    const Graphic* graphic = Live<Graphic>(object);
    return graphic && graphic->hit && Covers(object, ray) ? &object : nullptr;
}

Object* HitCanvas(const Canvas& canvas, const Ray& ray) {
    // The search for graphics did not come down through these ancestors, so their groups and masks
    // must be asked here.
    for (Ref<Object> above = canvas.Self().Parent(); above; above = above->Parent())
        if (LetsThrough(*above, ray))
            return nullptr;
    return HitGraphic(canvas.Self(), ray);
}

Object* HitCollider(const Camera& camera, const Ray& ray) {
    Object* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const BoxCollider* collider : Roster<BoxCollider>::All()) {
        if (collider->isTrigger || !(collider->Self().Layer() & camera.layers))
            continue;
        // The strict comparison keeps the first of two colliders at equal distance.
        if (const std::optional<float> distance = collider->Intersect(ray); distance && *distance < nearestDistance) {
            nearest = &collider->Self();
            nearestDistance = *distance;
        }
    }
    return nearest;
}

template <class Handler>
void Send(Ref<Object> target, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (target)
        NotifyHandlers(*target, method, event);
}

void Press(Vec2 position) {
    const Hit hit = HitTest(position);
    // The two targets can differ, as with a button inside a scrolling list: the button gets the
    // press, the list the drag.
    s_Gesture = {
        {position, position, Vec2(0), hit.object, hit.camera}, PressTarget(hit.object), DragTarget(hit.object)};
    Send(s_Gesture.pressed, &IPressHandler::OnPointerDown, s_Gesture.event);
}

void Move(Vec2 position) {
    auto& [event, pressed, dragged, isDragging] = s_Gesture;
    // The position is updated even when no drag follows, because the release tests the latest one.
    event.delta = position - std::exchange(event.position, position);
    if (!dragged || event.delta == Vec2(0))
        return;
    if (!isDragging) {
        // Measured from the press and not from the last frame, so slow movement adds up. At 2
        // pixels per canvas unit the limit is 48 pixels.
        if (glm::distance(position, event.pressPosition) < kDragThreshold * Screen::PixelsPerCanvasUnit())
            return;
        isDragging = true;
        // Clearing the pressed object also keeps the release from sending it a second
        // `OnPointerUp` or a tap. An object that handles both stays pressed until the release.
        if (pressed != dragged)
            Send(std::exchange(pressed, {}), &IPressHandler::OnPointerUp, event);
        Send(dragged, &IDragHandler::OnBeginDrag, event);
    }
    Send(dragged, &IDragHandler::OnDrag, event);
}

void Release() {
    // The shared gesture is emptied before any handler runs; the events below use this copy.
    const auto [event, pressed, dragged, isDragging] = std::exchange(s_Gesture, {});
    // Decided before the handlers run, since they may change what lies under the pointer.
    // Comparing press targets lets the release fall on another child of the same button.
    const bool isTap = !isDragging && pressed && PressTarget(HitTest(event.position).object) == pressed;
    Send(pressed, &IPressHandler::OnPointerUp, event);
    if (isTap)
        Send(pressed, &IPressHandler::OnTap, event);
    if (isDragging)
        Send(dragged, &IDragHandler::OnEndDrag, event);
}

} // namespace

Hit HitTest(Vec2 screen) {
    const std::vector<Ref<Camera>> cameras = Camera::All();
    const std::vector<Ref<Canvas>> canvases = Canvas::All();
    for (const Ref<Camera>& camera : cameras | std::views::reverse) {
        if (!camera->PixelRect().Contains(screen))
            continue;
        const Ray ray = camera->ScreenToRay(screen);
        for (const Ref<Canvas>& canvas : canvases | std::views::reverse) {
            const Ref<Camera> own = canvas->ViewCamera();
            // A canvas with a camera is tested through that one alone, and one without through
            // each camera that shows its layer.
            if (own ? own == camera : (canvas->Self().Layer() & camera->layers) != 0)
                if (Object* widget = HitCanvas(*canvas, ray))
                    return {widget, camera};
        }
        // Colliders come after the camera's widgets, so a widget wins even over a nearer solid. If
        // neither is hit, the next camera gets its turn.
        if (Object* solid = HitCollider(*camera, ray))
            return {solid, camera};
    }
    return {};
}

Ref<Object> PressTarget(Ref<Object> object) {
    return NearestHandler<IPressHandler>(object);
}

Ref<Object> DragTarget(Ref<Object> object) {
    return NearestHandler<IDragHandler>(object);
}

void ForwardDrag(Ref<Object> target, void (IDragHandler::*handler)(const PointerEvent&), const PointerEvent& event) {
    Send(target, handler, event);
}

void Dispatch() {
    const Vec2 position = Input::Position();
    // A press and release within one frame skip the move. In a later frame the move comes first,
    // so that the release sees the final position.
    if (Input::WasPressed())
        Press(position);
    else if (Input::IsDown() || Input::WasReleased())
        Move(position);
    if (Input::WasReleased())
        Release();

    if (Input::Wheel() != Vec2(0)) {
        const Hit hit = HitTest(position);
        Send(NearestHandler<IWheelHandler>(hit.object), &IWheelHandler::OnWheel,
             {position, position, Input::Wheel(), hit.object, hit.camera});
    }
}

} // namespace Engine::Pointer
