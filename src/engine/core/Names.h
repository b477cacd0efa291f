#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

/// A type's name with its namespaces, such as "KVB::Dravik::MainController".
std::string FullTypeName(const std::type_info& type);
/// A type's name without them.
std::string TypeName(const std::type_info& type);

/// Members with values from -1 up to this limit have names. Specialise it for a longer enumeration.
template <class E>
inline constexpr int kEnumLimit = 32;

namespace Detail {

template <auto Value>
constexpr std::string_view MemberName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("Value = ") + 8);
    name = name.substr(0, name.find_first_of(";]"));
    // The compiler spells a value that is no member as a cast.
    return name.starts_with('(') ? std::string_view() : name.substr(name.rfind(':') + 1);
}

template <class E>
inline constexpr auto kMemberNames = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array{MemberName<static_cast<E>(I - 1)>()...};
}
(std::make_integer_sequence<int, kEnumLimit<E> + 1>());

} // namespace Detail

template <class E>
concept Enum = std::is_enum_v<E>;

/// The name of an `enum class` member; empty for a value that is no member.
template <Enum E>
constexpr std::string_view EnumName(E value) {
    const int index = static_cast<int>(value) + 1;
    return index >= 0 && index <= kEnumLimit<E> ? Detail::kMemberNames<E>[index] : std::string_view();
}

template <Enum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (int index = 0; index <= kEnumLimit<E> && !name.empty(); ++index)
        if (Detail::kMemberNames<E>[index] == name)
            return static_cast<E>(index - 1);
    return std::nullopt;
}

} // namespace Engine
