/*
 * Turns the textual references in content into objects, components, fields and operations.
 * FindObject resolves a path, Split divides "path/Type.member" into an owner and a member name,
 * and FindField and FindCall look that name up in the owner's type. What cannot be resolved ends
 * in Fail on the data node at hand, except in FindComponent, which returns null.
 */
#include "engine/scene/ObjectScope.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Searches the whole tree below the starting object, then below each parent or container further
// up, so the match under the closest ancestor wins. Inactive objects count too.
Ref<Object> NearestNamed(const Object& from, std::string_view name) {
    for (const Object* around = &from; around; around = World::ParentOrContainer(*around))
        if (const auto found = around->FindIf([&](Object& object) { return object.Name() == name; }, Search::All))
            return found;
    return {};
}

bool IsNamed(const TypeInfo& type, std::string_view name) {
    return type.name == name || (type.base && IsNamed(*type.base, name));
}

/// Every component has this field without declaring it.
const Field& EnabledField() {
    using Enabled = Detail::PropertyField<Component, bool (Component::*)() const, void (Component::*)(bool)>;
    // Static because the Member that FieldNamed returns keeps the address of this field.
    static const Enabled field("enabled", &Component::IsEnabled, &Component::SetEnabled);
    return field;
}

Argument ReadArgument(const Argument& parameter, const DataNode& node) {
    // The parameter serves only for the type it holds, which picks how the node is read.
    return std::visit(
        [&]<class T>(const T&) -> Argument {
            if constexpr (std::same_as<T, std::monostate>)
                node.Fail("the operation takes no argument");
            else
                return ValueOf<T>(node);
        },
        parameter);
}

} // namespace

Object& ObjectScope::FindObject(std::string_view path, const DataNode& place) const {
    Ref<Object> found;
    if (path.starts_with('@')) {
        found = Scenes::Template(path.substr(1));
    } else if (path.starts_with('/')) {
        found = m_Top.Find(path.substr(1));
    } else if (path.starts_with('#')) {
        // In "#Menu/Title" the end is 5, so "Menu" is looked up first and then "Title" below it.
        // In "#Menu" the rest is empty and the named object itself is the result.
        const std::size_t end = std::min(path.find('/'), path.size());
        if (const Ref<Object> named = NearestNamed(m_From, path.substr(1, end - 1)))
            found = named->Find(path.substr(std::min(end + 1, path.size())));
    } else {
        found = m_From.Find(path);
    }
    if (!found)
        place.Fail(fmt::format("there is no \"{}\" as seen from {}", path, m_From.Path()));
    return *found;
}

Component* ObjectScope::FindComponent(const Object& object, std::string_view key) {
    const std::string_view name = key.substr(0, key.find('#'));
    // The number after # counts from 1 and is a single digit: "Type#2" gives '2' - '1' = 1 match
    // to skip.
    int toSkip = name == key ? 0 : key.back() - '1';
    for (const std::unique_ptr<Component>& component : object.Components())
        if (IsNamed(component->Type(), name) && toSkip-- == 0)
            return component.get();
    return nullptr;
}

Reflected& ObjectScope::Find(const DataNode& path, Filter filter, const std::type_info& wanted) const {
    Object& object = FindObject(path.AsString(), path);
    // The object comes before its components, so a filter that accepts both yields the object.
    if (filter(object))
        return object;
    for (const std::unique_ptr<Component>& component : object.Components())
        if (filter(*component))
            return *component;
    path.Fail(fmt::format("{} has no {}", object.Path(), TypeName(wanted)));
}

std::pair<Reflected&, std::string_view> ObjectScope::Split(std::string_view target, const DataNode& place) const {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the path is empty and means
    // m_From. For "Panel/Label/Rect.x" the start is 12; dots in object names before it do not
    // matter.
    const std::size_t start = target.rfind('/') + 1, dot = target.find('.', start);
    if (dot == std::string_view::npos)
        place.Fail(fmt::format("\"{}\" is not of the form path/Type.member", target));
    Object& object = FindObject(target.substr(0, start), place);
    const std::string_view type = target.substr(start, dot - start), member = target.substr(dot + 1);
    if (type == "Object")
        return {object, member};
    if (type == "Rect")
        return {object, target.substr(start)};
    if (Component* component = FindComponent(object, type))
        return {*component, member};
    place.Fail(fmt::format("{} has no {}", object.Path(), type));
}

ObjectScope::Member ObjectScope::FindField(std::string_view target, const DataNode& place) const {
    const auto [owner, name] = Split(target, place);
    return FieldNamed(owner, name, place);
}

ObjectScope::Member ObjectScope::FieldNamed(Reflected& owner, std::string_view name, const DataNode& place) {
    if (const FieldOf field = owner.Type().FindField(InstanceOf(owner), name))
        return {owner, field};
    if (auto* component = dynamic_cast<Component*>(&owner); component && name == EnabledField().name)
        return {owner, {&EnabledField(), component}};
    place.Fail(fmt::format("{} has no field \"{}\"", owner.Type().name, name));
}

Binding ObjectScope::FindCall(const DataNode& call) const {
    // A call is either the bare target or an object with "call" and, for an argument, "with".
    const auto [owner, name] = Split((call.IsObject() ? call["call"] : call).AsString(), call);
    Binding binding{&owner, owner.Type().FindOperation(name)};
    if (!binding.operation)
        call.Fail(fmt::format("{} has no operation \"{}\"", owner.Type().name, name));
    if (const std::optional<DataNode> with = call.IsObject() ? call.Find("with") : std::nullopt)
        binding.argument = ReadArgument(binding.operation->parameter, *with);
    return binding;
}

} // namespace Engine
