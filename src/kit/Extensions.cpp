#include "kit/Extensions.h"

#include <charconv>
#include <fmt/format.h>

namespace KVB::Utils {

int GameObjectExtensions::CompareGlobalZ(const Object& lhs, const Object& rhs) {
    if (lhs.IsActive() != rhs.IsActive())
        return lhs.IsActive() ? -1 : 1;
    return (lhs.Position().z < rhs.Position().z) - (lhs.Position().z > rhs.Position().z);
}

void GameObjectExtensions::SortChildrenByWorldZ(Object& root) {
    std::vector<Ref<Object>> children = root.Children();
    std::ranges::stable_sort(children, [](const auto& a, const auto& b) { return CompareGlobalZ(*a, *b) < 0; });
    for (int index = 0; const Ref<Object>& child : children) {
        child->SetSiblingIndex(index++);
        SortChildrenByWorldZ(*child);
    }
}

Ref<Object> GameObjectExtensions::FindObject(const Object& parent, std::string_view name) {
    return parent.FindIf([name](const Object& object) { return object.Name() == name; }, Search::All);
}

std::string ExtensionMethods::ToHex(Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

std::string ExtensionMethods::ToHex(Color color) {
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255); };
    return ToHex(Color32{byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

std::string ArrayUtils::ToString(std::span<const int> array) {
    return fmt::format("[{}]", fmt::join(array, ","));
}

std::string ReplaceAll(std::string text, std::string_view part, std::string_view replacement) {
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += replacement.size())
        text.replace(at, part.size(), replacement);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto upper = [](unsigned char letter) { return std::toupper(letter); };
    return std::ranges::equal(a, b, {}, upper, upper);
}

} // namespace KVB::Utils
