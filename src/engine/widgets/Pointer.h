#pragma once

#include "engine/scene/Camera.h"

/// Pointer events go to the topmost graphic or collider under the pointer, and from there up to the nearest object
/// with a live handler of the kind. All handlers on that object get the event.
namespace Engine {

struct PointerEvent {
    /// In screen pixels, as is `delta`.
    Vec2 position{0};
    Vec2 pressPosition{0};
    /// The movement since the last frame; for the wheel, its notches.
    Vec2 delta{0};
    /// What the press hit, and through which camera.
    Ref<Object> target;
    Ref<Camera> camera;
};

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every `OnPointerDown`: on release wherever that is, or when another object starts a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, if the pointer was released over the same object and no drag began.
    virtual void OnTap(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(const PointerEvent&) = 0;

protected:
    ~IWheelHandler() = default;
};

namespace Pointer {

struct Hit {
    Ref<Object> object;
    Ref<Camera> camera;
};

/// What a press at a screen position would hit.
Hit HitTest(Vec2 screen);
/// The nearest object on or above `object` that would get its presses.
Ref<Object> PressTarget(Ref<Object> object);
/// The same for drags.
Ref<Object> DragTarget(Ref<Object> object);

/// Hands a drag event to the handlers on another object: `ForwardDrag(target, &IDragHandler::OnDrag, event)`.
void ForwardDrag(Ref<Object> target, void (IDragHandler::*handler)(const PointerEvent&), const PointerEvent& event);

/// Turns this frame's input into events. The runtime calls this.
void Dispatch();

} // namespace Pointer
} // namespace Engine
