#pragma once

#include "board/TileLocation.h"
#include "kit/Kit.h"

namespace KVB::Dravik {

/// One value of a store, with a notice of its changes.
class Property : public Owner {
public:
    using Value = std::variant<std::monostate, int, float, std::string, std::vector<int>, TileLocation>;
    using PropertyEvent = Signal<const Property&>;

    /// The setters store first and then notify, even when the value is the same.
    void SetInt(int value);
    void SetFloat(float value);
    /// Also has the text templates rebuilt.
    void SetString(std::string value);
    void SetIntArray(std::vector<int> value);
    void SetTileLocation(TileLocation value);
    /// Stores without notifying.
    void SetValue(Value value) { m_Value = std::move(value); }

    /// Returns the sum.
    int Increment(int value);
    float Increment(float value);

    /// The readers convert what they can, and give zero or empty for the rest. An array's number is its sum.
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    std::vector<int> AsIntArray() const;
    TileLocation AsTileLocation() const;
    const Value& AsObject() const { return m_Value; }

    PropertyEvent& OnValueChanged() { return m_OnValueChanged; }

    std::string ToString() const { return AsString(); }
    bool Equals(const Property& other) const { return m_Value == other.m_Value; }
    std::size_t GetHashCode() const { return std::hash<std::string>()(AsString()); }

private:
    void Store(Value value);

    Value m_Value;
    PropertyEvent m_OnValueChanged;
};

} // namespace KVB::Dravik
