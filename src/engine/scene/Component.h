#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace Engine {

class Object;

/// A behaviour on an object. Its fields are set before any hook runs; an exception that leaves a hook is logged.
class Component : public Reflected {
public:
    Component() = default;
    Component(const Component&) = delete;

    /// The object that carries this component. Not yet known in the constructor.
    Object& Self() const { return *m_Self; }

    /// The component's own switch, which content sets as "enabled".
    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled on an object that is active in the hierarchy: between `OnEnabled` and `OnDisabled`.
    bool IsLive() const { return m_IsLive; }
    /// Removes the component at the end of the frame.
    void Destroy();

    /// Runs the routine up to its first wait. It stops when the object is deactivated or destroyed; on an inactive
    /// object it does not start, and a warning says so.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Once, when the object is first active in the hierarchy, even if this component is not enabled. All components
    /// that wake together are created before the first of them is enabled.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, before the first `OnFrame`.
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    /// Only for a component that was created.
    virtual void OnDestroyed() {}
    /// While live: the size or content of the object, or the number, order, activity or size of its children changed.
    virtual void OnShapeChanged() {}

private:
    friend class Object;
    friend class World;

    Object* m_Self = nullptr;
    bool m_IsEnabled = true;
    bool m_IsCreated = false;
    bool m_IsLive = false;
    bool m_HadFirstFrame = false;
    bool m_HasRoutines = false;
    bool m_IsDying = false;
};

} // namespace Engine
