/*
 * Holds one value of changing type and converts it when it is read. The setters replace the value,
 * whatever its type was, and then call the listeners, who therefore read the new one. Increment
 * goes through the same readers and setters, so it can change the stored type.
 */
#include "shell/Property.h"

#include "kit/EventManager.h"
#include "kit/Extensions.h"

#include <charconv>
#include <numeric>

namespace KVB::Dravik {
namespace {

// Text is read up to the first character that does not fit: as an int, "12abc" gives 12 and "abc"
// keeps the initial 0. An empty value and a tile location give 0 too.
template <class Number>
Number AsNumber(const Property::Value& value) {
    if (const auto* whole = std::get_if<int>(&value))
        return static_cast<Number>(*whole);
    if (const auto* real = std::get_if<float>(&value))
        return static_cast<Number>(*real);
    // Added up in 64 bits, so that large items do not overflow on the way: {2, 3, 4} gives 9.
    if (const auto* array = std::get_if<std::vector<int>>(&value))
        return static_cast<Number>(std::accumulate(array->begin(), array->end(), std::int64_t{0}));
    Number parsed = 0;
    if (const auto* text = std::get_if<std::string>(&value))
        std::from_chars(text->data(), text->data() + text->size(), parsed);
    return parsed;
}

} // namespace

void Property::Store(Value value) {
    m_Value = std::move(value);
    m_OnValueChanged(*this);
}

void Property::SetInt(int value) {
    Store(value);
}

void Property::SetFloat(float value) {
    Store(value);
}

void Property::SetString(std::string value) {
    m_Value = std::move(value);
    // Sent between storing and notifying, which is why this setter does not go through Store.
    Bus().SendEvent("UITextParserUpdatedString");
    m_OnValueChanged(*this);
}

void Property::SetIntArray(std::vector<int> value) {
    Store(std::move(value));
}

void Property::SetTileLocation(TileLocation value) {
    Store(value);
}

// A stored 2.5 incremented by the int 1 becomes the int 3, since AsInt drops the fraction first.
int Property::Increment(int value) {
    const int sum = AsInt() + value;
    SetInt(sum);
    return sum;
}

float Property::Increment(float value) {
    const float sum = AsFloat() + value;
    SetFloat(sum);
    return sum;
}

int Property::AsInt() const {
    return AsNumber<int>(m_Value);
}

float Property::AsFloat() const {
    return AsNumber<float>(m_Value);
}

std::string Property::AsString() const {
    return std::visit(
        []<class T>(const T& value) -> std::string {
            if constexpr (std::same_as<T, std::monostate>)
                return {};
            else if constexpr (std::same_as<T, std::vector<int>>)
                return Utils::ArrayUtils::ToString(value);
            else if constexpr (std::same_as<T, TileLocation>)
                return value.ToString();
            else
                return fmt::to_string(value);
        },
        m_Value);
}

std::vector<int> Property::AsIntArray() const {
    if (const auto* array = std::get_if<std::vector<int>>(&m_Value))
        return *array;
    if (const auto* whole = std::get_if<int>(&m_Value))
        return {*whole};
    return {};
}

TileLocation Property::AsTileLocation() const {
    if (const auto* location = std::get_if<TileLocation>(&m_Value))
        return *location;
    // Items after the second are ignored: {4, 7, 9} gives (4, 7).
    if (const auto* array = std::get_if<std::vector<int>>(&m_Value); array && array->size() >= 2)
        return {(*array)[0], (*array)[1]};
    return {};
}

} // namespace KVB::Dravik
