#pragma once

#include "shell/Property.h"

#include <map>

namespace KVB::Dravik {

/// Values by key: what the game-data store and the stores of single objects have in common.
/// Reading a missing key gives zero or empty and adds nothing.
class PropertyStore {
public:
    using Table = std::map<std::string, Property, std::less<>>;

    /// Adds an empty slot for a new key, so that listeners can come before the first value.
    Property& Get(std::string_view key);

    void SetInt(std::string_view key, int value) { Get(key).SetInt(value); }
    void SetFloat(std::string_view key, float value) { Get(key).SetFloat(value); }
    void SetString(std::string_view key, std::string value) { Get(key).SetString(std::move(value)); }
    void SetIntArray(std::string_view key, std::vector<int> value) { Get(key).SetIntArray(std::move(value)); }
    int Increment(std::string_view key, int value) { return Get(key).Increment(value); }
    float Increment(std::string_view key, float value) { return Get(key).Increment(value); }

    int GetAsInt(std::string_view key) const { return Peek(key).AsInt(); }
    float GetAsFloat(std::string_view key) const { return Peek(key).AsFloat(); }
    std::string GetAsString(std::string_view key) const { return Peek(key).AsString(); }
    std::vector<int> GetAsIntArray(std::string_view key) const { return Peek(key).AsIntArray(); }

    const Table& DataSet() const { return *m_Dictionary; }
    /// Replaces every slot, with its listeners, and notifies nobody.
    void SetDictionary(Table table) { *m_Dictionary = std::move(table); }

protected:
    explicit PropertyStore(std::shared_ptr<Table> table) : m_Dictionary(std::move(table)) {}

    /// The key's slot, or else an empty one.
    const Property& Peek(std::string_view key) const;

    /// The value's text, translated if it is a term; none for a missing key.
    std::optional<std::string> GetAsLocalizedString(std::string_view key) const;

private:
    std::shared_ptr<Table> m_Dictionary;
};

/// A store that lives and dies with its object.
class Database : public Component, public PropertyStore {
public:
    Database() : PropertyStore(std::make_shared<Table>()) {}
};

} // namespace KVB::Dravik
