#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <span>

namespace Engine {

/// Whether a search also looks at objects that are not active in the hierarchy.
enum class Search { Active, All };
/// Which pose an object keeps when it gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A set of layers. Cameras see the objects of the layers that they list.
using LayerMask = std::uint32_t;
/// The mask of one layer. Any name makes a layer; objects start in "Default".
LayerMask LayerNamed(std::string_view name);

namespace Detail {

/// Tells whether components are of some type, and remembers the answer for each class.
class TypeFilter {
public:
    template <class T>
    static TypeFilter& For() {
        static TypeFilter filter([](Component* component) { return dynamic_cast<T*>(component) != nullptr; });
        return filter;
    }

    bool Accepts(Component& component);

private:
    explicit TypeFilter(bool (*test)(Component*)) : m_Test(test) {}

    bool (*m_Test)(Component*);
    std::vector<std::optional<bool>> m_Verdicts;
};

} // namespace Detail

/// A named place in a scene, which owns its children and its components. The `T` of a search may be an interface.
class Object final : public Reflected, public Transform {
public:
    static void Describe(Fields<Object>& fields);

    /// A new active object: the last child of `parent`, or a root of the first loaded scene.
    static Ref<Object> Create(std::string name, Ref<Object> parent = {});
    /// A deep copy under the same name and local pose. Declared fields are copied; references and calls that point
    /// into the original point into the copy.
    Ref<Object> Clone(Ref<Object> parent = {}) const;
    /// Takes effect at the end of the frame.
    void Destroy();
    /// Makes this a root that no scene load or unload removes.
    void KeepAcrossScenes();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    /// The names from the root down, for messages.
    std::string Path() const;
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    /// The object's own layer, or else its parent's.
    LayerMask Layer() const;
    void SetLayer(std::string_view name) { m_Layer = LayerNamed(name); }

    bool IsActiveSelf() const { return m_IsActiveSelf; }
    /// Active itself, and so is every ancestor.
    bool IsActive() const { return m_IsActive; }
    void SetActive(bool active);

    Ref<Object> Parent() const;
    /// Becomes the last child of `parent`; of none, a root of its scene.
    void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPose);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Ref<Object> Child(int index) const { return m_Children.at(index).get(); }
    /// A copy of the list, so it is safe to rearrange the children while walking it.
    std::vector<Ref<Object>> Children() const;
    /// The list itself, for walks that change nothing.
    std::span<const std::unique_ptr<Object>> ChildSpan() const { return m_Children; }
    int SiblingIndex() const;
    /// An index past the end means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const Object& ancestor) const;

    /// Follows a path of names such as "Panel/Label" or "../Shield", active or not.
    Ref<Object> Find(std::string_view path) const;
    /// The first of this object and its descendants, in hierarchy order, that passes a test.
    Ref<Object> FindIf(const std::function<bool(Object&)>& test, Search search = Search::Active) const;

    /// Adds a component; on an active object it is created and enabled at once.
    template <class T>
    Ref<T> Add() {
        return static_cast<T*>(&Add(TypeOf<T>()));
    }
    Component& Add(const TypeInfo& type);
    std::span<const std::unique_ptr<Component>> Components() const { return m_Components; }

    /// The first `T` on this object.
    template <class T>
    Ref<T> Get() const {
        return Cast<T>(FirstOwn(Detail::TypeFilter::For<T>()));
    }
    /// The first `T` on this object, active or not, or else below it.
    template <class T>
    Ref<T> FindInChildren(Search search = Search::Active) const {
        return Cast<T>(FirstBelow(Detail::TypeFilter::For<T>(), search));
    }
    /// Every `T` on this object and below it, in hierarchy order.
    template <class T>
    std::vector<Ref<T>> FindAllInChildren(Search search = Search::Active) const {
        std::vector<Component*> components;
        CollectBelow(Detail::TypeFilter::For<T>(), search, components);
        std::vector<Ref<T>> found;
        for (Component* component : components)
            found.push_back(Cast<T>(component));
        return found;
    }
    /// The nearest `T` on this object or above it.
    template <class T>
    Ref<T> FindInParents() const {
        return Cast<T>(FirstAbove(Detail::TypeFilter::For<T>()));
    }

    /// Tells the layouts on this object and its parent that what the object shows wants another size.
    void NotifyShapeChanged();

private:
    friend class Transform;
    friend class World;

    template <class T>
    static Ref<T> Cast(Component* component) {
        if (!component)
            return {};
        if constexpr (std::derived_from<T, Component>)
            return static_cast<T*>(component);
        else
            return {dynamic_cast<T*>(component), component->Life()};
    }

    Component* FirstOwn(Detail::TypeFilter& filter) const;
    Component* FirstBelow(Detail::TypeFilter& filter, Search search) const;
    Component* FirstAbove(Detail::TypeFilter& filter) const;
    void CollectBelow(Detail::TypeFilter& filter, Search search, std::vector<Component*>& found) const;
    void RaiseShapeChanged();

    std::string m_Name;
    std::string m_Tag;
    LayerMask m_Layer = 0;
    bool m_IsActiveSelf = true;
    bool m_IsActive = false;
    /// The world and its scenes are objects too, which the game never sees as parents.
    bool m_IsContainer = false;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<Object>> m_Children;
};

/// Clones the object of a component and returns the component's counterpart.
template <std::derived_from<Component> T>
Ref<T> Clone(const Ref<T>& original, Ref<Object> parent = {}) {
    return original->Self().Clone(parent)->template Get<T>();
}

} // namespace Engine
