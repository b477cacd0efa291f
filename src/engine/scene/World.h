#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// The tree of everything that is loaded, and the one place that calls the hooks of components.
/// Only the engine uses it.
class World {
public:
    static World& Get();

    Object& Root() { return *m_Root; }
    /// The container of the objects that outlive scenes; the loaded scenes follow it as children of the root.
    Object& Kept() { return *m_Root->m_Children.front(); }
    std::span<const std::unique_ptr<Object>> LoadedScenes() { return m_Root->ChildSpan().subspan(1); }
    /// Where objects without a parent go.
    Object& FirstScene();

    /// Objects sleep, with no hook called, until their tree is attached to an active parent and refreshed.
    static std::unique_ptr<Object> MakeObject(std::string name);
    static std::unique_ptr<Object> MakeContainer(std::string name);
    static Component& AddSleeping(Object& object, const TypeInfo& type);
    static Object& Attach(std::unique_ptr<Object> child, Object& parent);
    static std::unique_ptr<Object> Detach(Object& child);
    static Object* ParentOrContainer(const Object& object) { return object.m_Parent; }

    /// Brings the activity of a subtree in line with its switches and its parent, and calls the hooks that are due.
    void Refresh(Object& object);
    void Refresh(Component& component);
    void OrderChanged() { m_IsOrderStale = true; }

    void DestroyLater(Ref<Reflected> item) { m_Doomed.push_back(item); }
    /// Only between hooks.
    void DestroyNow(Object& object);

    void RunFirstFrames();
    void RunFrames();
    void RunLateFrames();
    void RunDestruction();

private:
    World();

    static void Call(Component& component, void (Component::*hook)(), const char* hookName);
    static void Create(Component& component);
    static void MarkActivity(Object& object, bool active, std::vector<Component*>& affected);
    void Retire(std::span<Component* const> components);
    void DestroyNow(Component& component);
    void UpdateOrder();
    void CollectLive(const Object& object);

    std::unique_ptr<Object> m_Root;
    std::vector<Ref<Reflected>> m_Doomed;

    // In the order of their turns and the hierarchy. Components are freed only between hooks, and that marks the
    // order as stale, so these pointers hold for as long as a walk takes.
    std::vector<Component*> m_Newcomers, m_Framers, m_LateFramers;
    bool m_IsOrderStale = false;
};

} // namespace Engine
