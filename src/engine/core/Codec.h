#pragma once

#include "engine/core/Names.h"
#include "engine/core/Resources.h"

#include <array>
#include <map>

/// How each type of field is read from content and copied into a clone. To teach the engine another type, overload
/// `ReadValue` for it in the type's own namespace.
namespace Engine {

template <class T>
class Fields;
template <class T>
const TypeInfo& TypeOf();

/// A plain struct that declares its fields as a component does.
template <class T>
concept Record = !std::derived_from<T, Reflected> && requires(Fields<T> & fields) {
    T::Describe(fields);
};

void ReadValue(bool& value, const DataNode& node, const Scope&);
void ReadValue(int& value, const DataNode& node, const Scope&);
void ReadValue(float& value, const DataNode& node, const Scope&);
void ReadValue(std::string& value, const DataNode& node, const Scope&);
/// Vectors are arrays, or one number for all components.
void ReadValue(Vec2& value, const DataNode& node, const Scope&);
void ReadValue(Vec3& value, const DataNode& node, const Scope&);
void ReadValue(Vec4& value, const DataNode& node, const Scope&);
/// "#RRGGBB", "#RRGGBBAA", a name from the palette with or without an alpha ("brass", "midnight 0.8"), or an array.
void ReadValue(Color& value, const DataNode& node, const Scope&);
/// [x, y, width, height]
void ReadValue(Rect& value, const DataNode& node, const Scope&);
/// Keeps the content as it stands, for the component to read.
void ReadValue(DataNode& value, const DataNode& node, const Scope&);

template <Enum E>
void ReadValue(E& value, const DataNode& node, const Scope&) {
    const std::optional<E> member = ParseEnum<E>(node.AsString());
    if (!member)
        node.Fail("not a member of " + TypeName(typeid(E)));
    value = *member;
}

template <Record T>
void ReadValue(T& value, const DataNode& node, const Scope& scope) {
    TypeOf<T>().Read(&value, node, scope);
    TypeOf<T>().CheckRequired(&value, node);
}

template <class T>
void ReadValue(Ref<T>& value, const DataNode& node, const Scope& scope) {
    const auto isWanted = [](Reflected& item) { return dynamic_cast<T*>(&item) != nullptr; };
    value = node.IsNull() ? Ref<T>() : Ref<Reflected>(&scope.Find(node, isWanted, typeid(T))).template As<T>();
}

/// A resource path, or the thing itself written inline. A path that leads nowhere is broken content, as a broken
/// file is: a list or a field with a hole in it would only fail later, and further from the cause.
template <std::derived_from<Reflected> T>
void ReadValue(std::shared_ptr<T>& value, const DataNode& node, const Scope&) {
    value.reset();
    if (node.IsObject()) {
        value = std::dynamic_pointer_cast<T>(std::shared_ptr<Reflected>(MakeFromContent(node, &TypeOf<T>())));
        if (!value)
            node.Fail("not a " + TypeName(typeid(T)));
    } else if (!node.IsNull()) {
        value = Resources::Load<T>(node.AsString());
        if (!value)
            node.Fail(fmt::format("there is no {} \"{}\"", TypeName(typeid(T)), node.AsString()));
    }
}

template <class... Args>
void ReadValue(Signal<Args...>& value, const DataNode& node, const Scope& scope) {
    value.Bindings().clear();
    for (const DataNode& call : node.OneOrMore())
        value.Bindings().push_back(scope.FindCall(call));
}

template <class T>
void ReadValue(std::optional<T>& value, const DataNode& node, const Scope& scope) {
    value.reset();
    if (!node.IsNull())
        ReadValue(value.emplace(), node, scope);
}

template <class T>
void ReadValue(std::vector<T>& value, const DataNode& node, const Scope& scope) {
    value.clear();
    for (const DataNode& item : node.Items()) {
        // A list of things holds things, and a hole in it would be found much later.
        if constexpr (requires { requires std::same_as<T, std::shared_ptr<typename T::element_type>>; })
            if (item.IsNull())
                item.Fail("a list cannot hold none");
        ReadValue(value.emplace_back(), item, scope);
    }
}

template <class T, std::size_t N>
void ReadValue(std::array<T, N>& value, const DataNode& node, const Scope& scope) {
    const std::vector<DataNode> items = node.Items();
    if (items.size() != N)
        node.Fail(fmt::format("expected {} values", N));
    for (std::size_t i = 0; i < N; ++i)
        ReadValue(value[i], items[i], scope);
}

template <class T, class Compare>
void ReadValue(std::map<std::string, T, Compare>& value, const DataNode& node, const Scope& scope) {
    for (const auto& [key, item] : node.Members())
        ReadValue(value[key], item, scope);
}

template <class T>
T ValueOf(const DataNode& node) {
    T value{};
    ReadValue(value, node, Scope());
    return value;
}

/// The member `key` of an object, or `fallback` where it has none.
template <class T>
T ValueOr(const DataNode& object, std::string_view key, T fallback) {
    const std::optional<DataNode> node = object.Find(key);
    return node ? ValueOf<T>(*node) : fallback;
}

template <class T>
void CopyValue(T& from, T& to, const Copies& copies) {
    if constexpr (Record<T>) {
        TypeOf<T>().Copy(&from, &to, copies);
    } else if constexpr (requires { from.has_value(); }) {
        to.reset();
        if (from)
            CopyValue(*from, to.emplace(), copies);
    } else if constexpr (requires { typename T::mapped_type; }) {
        to.clear();
        for (auto& [key, item] : from)
            CopyValue(item, to[key], copies);
    } else if constexpr (requires { from.data(); } && !std::same_as<T, std::string>) {
        if constexpr (requires { to.resize(0); })
            to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            CopyValue(from[i], to[i], copies);
    } else {
        to = from;
    }
}

/// A reference into the cloned tree moves to the copy; any other stays.
template <class T>
void CopyValue(Ref<T>& from, Ref<T>& to, const Copies& copies) {
    const auto copy = from ? copies.find(from.Life().Index()) : copies.end();
    to = copy == copies.end() ? from : Ref<Reflected>(copy->second).template As<T>();
}

template <class... Args>
void CopyValue(Signal<Args...>& from, Signal<Args...>& to, const Copies& copies) {
    to.Bindings() = from.Bindings();
    for (Binding& binding : to.Bindings())
        CopyValue(binding.target, binding.target, copies);
}

template <class T>
std::optional<Vec4> ToNumber(const T& value) {
    if constexpr (std::is_arithmetic_v<T>)
        return Vec4(static_cast<float>(value));
    else if constexpr (std::same_as<T, Vec2>)
        return Vec4(value, 0, 0);
    else if constexpr (std::same_as<T, Vec3>)
        return Vec4(value, 0);
    else if constexpr (std::same_as<T, Vec4>)
        return value;
    else if constexpr (std::same_as<T, Color>)
        return value.ToVec4();
    else
        return std::nullopt;
}

template <class T>
void FromNumber(T& value, [[maybe_unused]] Vec4 number) {
    if constexpr (std::same_as<T, bool>)
        value = number.x >= 0.5f;
    else if constexpr (std::same_as<T, int>)
        value = static_cast<int>(std::lround(number.x));
    else if constexpr (std::same_as<T, float>)
        value = number.x;
    else if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>)
        value = T(number);
    else if constexpr (std::same_as<T, Color>)
        value = Color::FromVec4(number);
}

} // namespace Engine
