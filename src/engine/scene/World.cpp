/*
 * Owns the tree of objects and calls the components' hooks. A change of activity goes through
 * Refresh, which first marks the whole subtree and only then runs hooks, so that these see a
 * consistent tree. The frame passes walk lists that UpdateOrder rebuilds after OrderChanged.
 * RunFirstFrames has to come before the other passes, as it brings the lists up to date and sets
 * the flag that they test.
 */
#include "engine/scene/World.h"

namespace Engine {
namespace {

void SortByTurn(std::vector<Component*>& components) {
    const auto turn = [](const Component* component) { return component->Type().turn; };
    // Stable, so components of equal turn keep the order in which they were collected.
    if (!std::ranges::is_sorted(components, {}, turn))
        std::ranges::stable_sort(components, {}, turn);
}

} // namespace

World& World::Get() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static auto* const world = new World;
    return *world;
}

World::World() : m_Root(MakeContainer("")) {
    // Set by hand, because Refresh would judge the root inactive for want of a parent.
    m_Root->m_IsActive = true;
    Attach(MakeContainer(""), *m_Root).m_IsActive = true;
}

Object& World::FirstScene() {
    if (LoadedScenes().empty())
        Refresh(Attach(MakeContainer("Untitled"), Root()));
    return *LoadedScenes().front();
}

std::unique_ptr<Object> World::MakeObject(std::string name) {
    std::unique_ptr<Object> object = Make<Object>();
    object->m_Name = std::move(name);
    return object;
}

std::unique_ptr<Object> World::MakeContainer(std::string name) {
    std::unique_ptr<Object> container = MakeObject(std::move(name));
    container->m_IsContainer = true;
    return container;
}

// Runs no hook and leaves the frame lists alone; the component wakes with a later Refresh. The
// type is checked while the unique_ptr still owns the item, so a wrong one is freed when this
// throws.
Component& World::AddSleeping(Object& object, const TypeInfo& type) {
    std::unique_ptr<Reflected> item = type.Make();
    if (!dynamic_cast<Component*>(item.get()))
        throw std::invalid_argument(type.name + " is not a component");
    Component& component = *object.m_Components.emplace_back(static_cast<Component*>(item.release()));
    component.m_Self = &object;
    return component;
}

Object& World::Attach(std::unique_ptr<Object> child, Object& parent) {
    Object& attached = *parent.m_Children.emplace_back(std::move(child));
    attached.m_Parent = &parent;
    // The anchors now refer to another parent, so offset and size are worked out anew. Activity is
    // left to the caller, who has to call Refresh.
    attached.Reshaped();
    parent.RaiseShapeChanged();
    return attached;
}

// The child must have a parent. The result owns the object, so dropping it destroys the whole
// subtree.
std::unique_ptr<Object> World::Detach(Object& child) {
    Object& parent = *child.m_Parent;
    const auto place = parent.m_Children.begin() + child.SiblingIndex();
    // Moved out first, since erasing a pointer that still owned the child would delete it.
    std::unique_ptr<Object> detached = std::move(*place);
    parent.m_Children.erase(place);
    child.m_Parent = nullptr;
    parent.RaiseShapeChanged();
    return detached;
}

// Logs a failing hook and returns, so that the remaining components still get their calls.
void World::Call(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& exception) {
        Log::Exception(exception,
                       fmt::format("in {}::{} of {}", component.Type().name, hookName, component.Self().Path()));
    }
}

void World::Create(Component& component) {
    // The flag is set before the call, so a hook that leads back here does not run OnCreated
    // twice, and one that throws is not tried again.
    if (!component.m_IsDying && !std::exchange(component.m_IsCreated, true))
        Call(component, &Component::OnCreated, "OnCreated");
}

void World::MarkActivity(Object& object, bool active, std::vector<Component*>& affected) {
    object.m_IsActive = active;
    for (const std::unique_ptr<Component>& component : object.m_Components) {
        affected.push_back(component.get());
        if (!active && std::exchange(component->m_HasRoutines, false))
            Routines::StopAll(*component);
    }
    // A child that is switched off itself is inactive either way, and so is everything below it.
    for (const std::unique_ptr<Object>& child : object.m_Children)
        if (child->m_IsActiveSelf)
            MarkActivity(*child, active, affected);
}

void World::Refresh(Object& object) {
    const bool active = object.m_IsActiveSelf && object.m_Parent && object.m_Parent->m_IsActive;
    if (active == object.m_IsActive)
        return;

    std::vector<Component*> affected;
    MarkActivity(object, active, affected);
    SortByTurn(affected);
    // All are created before any is enabled: for A and B the order is A and B OnCreated, then A
    // and B OnEnabled.
    if (active)
        for (Component* component : affected)
            Create(*component);
    // A hook may have switched things again, so each component is judged as it stands now.
    for (Component* component : affected)
        Refresh(*component);
}

void World::Refresh(Component& component) {
    // Creation waits for an active object but not for the component to be enabled.
    if (component.m_Self->m_IsActive)
        Create(component);
    const bool live = component.m_IsEnabled && component.m_Self->m_IsActive && !component.m_IsDying;
    // The new state is stored before the hook runs, so a nested Refresh compares with it and does
    // not repeat the same hook.
    if (live == std::exchange(component.m_IsLive, live))
        return;

    const TypeInfo& type = component.Type();
    // Only a component that belongs in one of the lists makes them stale. One that goes to sleep
    // may stay listed, because the passes skip what is not live.
    if (live && (!component.m_HadFirstFrame || type.hasFrameHook || type.hasLateFrameHook))
        OrderChanged();
    if (live)
        Call(component, &Component::OnEnabled, "OnEnabled");
    else
        Call(component, &Component::OnDisabled, "OnDisabled");
}

void World::Retire(std::span<Component* const> components) {
    // All are marked before any hook runs, so the hook of one cannot wake another that is about to
    // go.
    for (Component* component : components)
        component->m_IsDying = true;
    for (Component* component : components)
        Refresh(*component);
    for (Component* component : components)
        if (component->m_IsCreated)
            Call(*component, &Component::OnDestroyed, "OnDestroyed");
    // The frame lists hold plain pointers to these components and must be rebuilt before they are
    // walked again.
    OrderChanged();
}

void World::DestroyNow(Object& object) {
    // Keeps any Refresh during the hooks from making the object active again.
    object.m_IsActiveSelf = false;
    std::vector<Component*> dying;
    // Only the marking and the stopping of routines matter here; the loop gathers its own list,
    // which includes inactive components.
    MarkActivity(object, false, dying);
    // The hooks of the dying may add to the tree, and what they add goes with it.
    for (;;) {
        dying.clear();
        object.CollectBelow(Detail::TypeFilter::For<Component>(), Search::All, dying);
        std::erase_if(dying, [](const Component* component) { return component->m_IsDying; });
        if (dying.empty())
            break;
        Retire(dying);
    }
    // The returned owner is dropped at once, which frees the object and everything below it.
    Detach(object);
}

void World::DestroyNow(Component& component) {
    Retire(std::array{&component});
    // The component stays in its object while its last hooks run, and is freed only here.
    std::erase_if(component.m_Self->m_Components, [&](const auto& held) { return held.get() == &component; });
}

void World::CollectLive(const Object& object) {
    for (const std::unique_ptr<Component>& component : object.m_Components) {
        if (!component->m_IsLive)
            continue;
        // A newcomer is put in the frame lists as well, so it can join OnFrame in the same frame
        // once its OnFirstFrame has run.
        if (!component->m_HadFirstFrame)
            m_Newcomers.push_back(component.get());
        if (component->Type().hasFrameHook)
            m_Framers.push_back(component.get());
        if (component->Type().hasLateFrameHook)
            m_LateFramers.push_back(component.get());
    }
    for (const std::unique_ptr<Object>& child : object.m_Children)
        if (child->m_IsActive)
            CollectLive(*child);
}

void World::UpdateOrder() {
    if (!std::exchange(m_IsOrderStale, false))
        return;
    const std::array lists{&m_Newcomers, &m_Framers, &m_LateFramers};
    for (auto* list : lists)
        list->clear();
    CollectLive(*m_Root);
    for (auto* list : lists)
        SortByTurn(*list);
}

void World::RunFirstFrames() {
    // OnFirstFrame may wake further components. UpdateOrder then gathers them, and the loop goes
    // on until no newcomer is left.
    for (UpdateOrder(); !m_Newcomers.empty(); UpdateOrder()) {
        for (Component* component : m_Newcomers)
            if (component->m_IsLive && !std::exchange(component->m_HadFirstFrame, true))
                Call(*component, &Component::OnFirstFrame, "OnFirstFrame");
        // If no hook changed the order, UpdateOrder returns without touching the lists, and an
        // uncleared list would keep this loop running forever.
        m_Newcomers.clear();
    }
}

void World::RunFrames() {
    for (Component* component : m_Framers)
        if (component->m_IsLive && component->m_HadFirstFrame)
            Call(*component, &Component::OnFrame, "OnFrame");
}

void World::RunLateFrames() {
    for (Component* component : m_LateFramers)
        if (component->m_IsLive && component->m_HadFirstFrame)
            Call(*component, &Component::OnLateFrame, "OnLateFrame");
}

void World::RunDestruction() {
    while (!m_Doomed.empty()) {
        // The queue is taken out whole, so hooks may doom more items while this batch is walked;
        // the outer loop picks those up.
        for (const Ref<Reflected>& item : std::exchange(m_Doomed, {})) {
            if (const Ref<Object> object = item.As<Object>())
                DestroyNow(*object);
            else if (const Ref<Component> component = item.As<Component>())
                DestroyNow(*component);
        }
    }
}

} // namespace Engine
