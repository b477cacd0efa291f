#pragma once

#include "kit/Singleton.h"

namespace KVB::Dravik {

struct SConsumableData {
    /// The short code of a virtual good.
    std::string consumable_type;
    int amount = 0;

    bool operator==(const SConsumableData&) const = default;
};

/// How many hint cards there are of each kind.
struct ConsumableList {
    bool HasConsumable(std::string_view type) const;
    /// The first entry of the type, or an empty one.
    SConsumableData GetDataByType(std::string_view type) const;
    int GetAmount(std::string_view type) const { return GetDataByType(type).amount; }
    void AddAmount(std::string_view type, int amount);
    /// Takes from the first entry of the type that has enough; false where none has.
    bool SubtractAmount(std::string_view type, int amount);

    std::vector<SConsumableData> m_Consumables;
};

/// The kinds of hint card that exist.
class ConsumableDatabase final : public Utils::ScriptableSingleton<ConsumableDatabase> {
public:
    static void Describe(Fields<ConsumableDatabase>& fields);

    const std::string& GetRandomConsumable() const { return Random().Pick(m_ConsumableTypes); }

private:
    std::vector<std::string> m_ConsumableTypes;
};

/// A pack of hint cards of one kind.
class ProductMetadata final : public Asset {
public:
    static void Describe(Fields<ProductMetadata>& fields);

    const std::string& GetShortCode() const { return short_code; }
    int GetAmount() const { return amount; }

    std::string short_code;
    int amount = 0;
    std::string consumable_type;
};

} // namespace KVB::Dravik
