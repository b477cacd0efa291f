/*
 * Builds, copies, rearranges and searches the tree of objects. Attaching and detaching go through
 * World, and Create, Clone and SetParent call Refresh only once the tree has its new shape. Roots
 * hang below container objects, which Parent hides but m_Parent does not, so internal walks can
 * pass through them. Downward searches go depth first in child order.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

#include <limits>

namespace Engine {
namespace {

// Second pass of Clone: every copy already exists, so a reference into the original tree can be
// turned into one to its counterpart. The switch is set apart because components do not declare it
// as a field.
void CopyComponents(const Object& original, const Copies& copies) {
    for (const std::unique_ptr<Component>& component : original.Components()) {
        auto& copy = static_cast<Component&>(*copies.at(component->Life().Index()));
        copy.SetEnabled(component->IsEnabled());
        component->Type().Copy(InstanceOf(*component), InstanceOf(copy), copies);
    }
    for (const std::unique_ptr<Object>& child : original.ChildSpan())
        CopyComponents(*child, copies);
}

bool IsSearched(const Object& child, Search search) {
    return search == Search::All || child.IsActive();
}

} // namespace

LayerMask LayerNamed(std::string_view name) {
    static std::vector<std::string> names;
    // A new name gets the next free bit, so the third name gives 1 << 2 = 4. A full list still
    // finds its known names; only another new one throws.
    const auto index = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
    if (index == std::numeric_limits<LayerMask>::digits)
        throw ContentError(fmt::format("there is no room for the layer \"{}\"", name));
    if (index == names.size())
        names.emplace_back(name);
    return LayerMask{1} << index;
}

bool Detail::TypeFilter::Accepts(Component& component) {
    const std::size_t index = component.Type().index;
    if (index >= m_Verdicts.size())
        m_Verdicts.resize(index + 1);
    // One component's answer stands for its whole class, so the test runs once per class.
    if (!m_Verdicts[index])
        m_Verdicts[index] = m_Test(&component);
    return *m_Verdicts[index];
}

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    Object& object = World::Attach(World::MakeObject(std::move(name)), parent ? *parent : World::Get().FirstScene());
    World::Get().Refresh(object);
    return &object;
}

Ref<Object> Object::Clone(Ref<Object> parent) const {
    Copies copies;
    const auto copyTree = [&copies](const auto& self, const Object& original) -> std::unique_ptr<Object> {
        std::unique_ptr<Object> copy = World::MakeObject(original.m_Name);
        // The assignment takes over the whole Transform, including the original's parent and
        // cached matrix, so both are reset before the copy is attached.
        static_cast<Transform&>(*copy) = original;
        copy->m_Parent = nullptr;
        copy->m_IsMatrixStale = true;
        copy->m_Tag = original.m_Tag;
        copy->m_Layer = original.m_Layer;
        copy->m_IsActiveSelf = original.m_IsActiveSelf;
        copies[original.Life().Index()] = copy.get();
        for (const std::unique_ptr<Component>& component : original.m_Components)
            copies[component->Life().Index()] = &World::AddSleeping(*copy, component->Type());
        for (const std::unique_ptr<Object>& child : original.m_Children)
            World::Attach(self(self, *child), *copy);
        return copy;
    };

    // Fields are filled in while the tree is still detached, so that hooks find them set once
    // Refresh wakes the clone.
    std::unique_ptr<Object> tree = copyTree(copyTree, *this);
    CopyComponents(*this, copies);
    Object& clone = World::Attach(std::move(tree), parent ? *parent : World::Get().FirstScene());
    World::Get().Refresh(clone);
    return &clone;
}

void Object::Destroy() {
    World::Get().DestroyLater(this);
}

void Object::KeepAcrossScenes() {
    if (m_Parent != &World::Get().Kept())
        SetParent(&World::Get().Kept());
}

std::string Object::Path() const {
    return Parent() ? m_Parent->Path() + "/" + m_Name : m_Name;
}

LayerMask Object::Layer() const {
    static const LayerMask standard = LayerNamed("Default");
    return m_Layer ? m_Layer : m_Parent ? m_Parent->Layer() : standard;
}

void Object::SetActive(bool active) {
    if (active == std::exchange(m_IsActiveSelf, active) || !m_Parent)
        return;
    m_Parent->RaiseShapeChanged();
    World::Get().Refresh(*this);
}

Ref<Object> Object::Parent() const {
    return m_Parent && !m_Parent->m_IsContainer ? m_Parent : nullptr;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
    Object* target = parent.Get();
    // With no parent given, climbs to the nearest container, which makes this a root of the scene
    // it is in.
    if (!target)
        for (target = m_Parent; !target->m_IsContainer;)
            target = target->m_Parent;
    // Must come before the move: in a cycle, walks up m_Parent would never end.
    if (target->IsWithin(*this))
        throw std::invalid_argument(fmt::format("{} cannot become its own descendant", Path()));

    // The world pose depends on the old parent, so it is read before detaching.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();
    World::Attach(World::Detach(*this), *target);
    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // A parent flattened on any axis would mean a division by zero; the local scale then stays
        // as it was.
        if (const Vec3 outer = target->WorldScale(); outer.x * outer.y * outer.z != 0)
            SetLocalScale(scale / outer);
    }
    World::Get().OrderChanged();
    World::Get().Refresh(*this);
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    for (const std::unique_ptr<Object>& child : m_Children)
        children.emplace_back(child.get());
    return children;
}

int Object::SiblingIndex() const {
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    const auto first = m_Parent->m_Children.begin();
    const auto from = first + SiblingIndex(), to = first + std::clamp(index, 0, m_Parent->ChildCount() - 1);
    if (from == to)
        return;
    // Rotating shifts the objects in between by one and keeps their order. In A B C D, moving A to
    // index 2 gives B C A D, and moving D to index 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    m_Parent->RaiseShapeChanged();
    World::Get().OrderChanged();
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(m_Parent->ChildCount());
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (m_Parent && m_Parent->IsWithin(ancestor));
}

Ref<Object> Object::Find(std::string_view path) const {
    if (path.empty())
        return const_cast<Object*>(this);
    const std::string_view step = path.substr(0, path.find('/'));
    // "Panel/Label" gives the step "Panel" and the rest "Label". The last step has no slash, so
    // the rest is clamped to empty, which ends the recursion at the object itself.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step == ".")
        return Find(rest);
    // From a root this reaches the container, so "../Other" finds another root beside it.
    if (step == "..")
        return m_Parent ? m_Parent->Find(rest) : nullptr;
    // A child of the right name that lacks the rest of the path does not end the search; the next
    // of that name is tried.
    for (const std::unique_ptr<Object>& child : m_Children)
        if (child->m_Name == step)
            if (const Ref<Object> found = child->Find(rest))
                return found;
    return {};
}

Ref<Object> Object::FindIf(const std::function<bool(Object&)>& test, Search search) const {
    // The starting object is tested even if inactive; a container is passed over, but its children
    // are searched.
    if (Object& self = const_cast<Object&>(*this); !m_IsContainer && test(self))
        return &self;
    for (const std::unique_ptr<Object>& child : m_Children)
        if (IsSearched(*child, search))
            if (const Ref<Object> found = child->FindIf(test, search))
                return found;
    return {};
}

Component& Object::Add(const TypeInfo& type) {
    Component& component = World::AddSleeping(*this, type);
    World::Get().Refresh(component);
    return component;
}

Component* Object::FirstOwn(Detail::TypeFilter& filter) const {
    for (const std::unique_ptr<Component>& component : m_Components)
        if (filter.Accepts(*component))
            return component.get();
    return nullptr;
}

Component* Object::FirstBelow(Detail::TypeFilter& filter, Search search) const {
    if (Component* own = FirstOwn(filter))
        return own;
    for (const std::unique_ptr<Object>& child : m_Children)
        if (IsSearched(*child, search))
            if (Component* found = child->FirstBelow(filter, search))
                return found;
    return nullptr;
}

Component* Object::FirstAbove(Detail::TypeFilter& filter) const {
    Component* own = FirstOwn(filter);
    return own || !m_Parent ? own : m_Parent->FirstAbove(filter);
}

void Object::CollectBelow(Detail::TypeFilter& filter, Search search, std::vector<Component*>& found) const {
    for (const std::unique_ptr<Component>& component : m_Components)
        if (filter.Accepts(*component))
            found.push_back(component.get());
    for (const std::unique_ptr<Object>& child : m_Children)
        if (IsSearched(*child, search))
            child->CollectBelow(filter, search, found);
}

void Object::NotifyShapeChanged() {
    RaiseShapeChanged();
    if (m_Parent)
        m_Parent->RaiseShapeChanged();
}

void Object::RaiseShapeChanged() {
    // Counts by index and reads the size anew, since a hook that adds a component may reallocate
    // the list.
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i]->IsLive())
            m_Components[i]->OnShapeChanged();
}

} // namespace Engine
