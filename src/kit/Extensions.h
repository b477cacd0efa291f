#pragma once

#include "kit/Kit.h"

#include <algorithm>
#include <span>

namespace KVB::Utils {

/// A colour of 8-bit channels.
struct Color32 {
    std::uint8_t r, g, b, a;
};

inline namespace GameObjectExtensions {

/// Negative when `lhs` is drawn first: active objects come before inactive ones, and far ones before near ones.
int CompareGlobalZ(const Object& lhs, const Object& rhs);

/// Orders the siblings on every level below an object by `CompareGlobalZ`.
void SortChildrenByWorldZ(Object& root);

/// The first object of that name among `parent` and its descendants, active or not.
Ref<Object> FindObject(const Object& parent, std::string_view name);

} // namespace GameObjectExtensions

inline namespace ExtensionMethods {

/// "RRGGBBAA"
std::string ToHex(Color32 color);
std::string ToHex(Color color);

/// Maps `value` from the range `from1`..`to1` on to `from2`..`to2`.
inline float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

} // namespace ExtensionMethods

namespace ArrayUtils {

/// "[3,12,17]"
std::string ToString(std::span<const int> array);

} // namespace ArrayUtils

bool Contains(const std::ranges::range auto& list, const auto& value) {
    return std::ranges::find(list, value) != std::ranges::end(list);
}

void RemoveFirst(auto& list, const auto& value) {
    if (const auto found = std::ranges::find(list, value); found != list.end())
        list.erase(found);
}

/// The text with every occurrence of `part`, which is not empty, replaced.
std::string ReplaceAll(std::string text, std::string_view part, std::string_view replacement);

/// None unless the whole text is a whole number.
std::optional<int> ParseInt(std::string_view text);

/// Compares ASCII texts such as region codes.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace KVB::Utils
