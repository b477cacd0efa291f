/*
 * Looks up and changes card counts by scanning a vector of entries, and describes the asset fields
 * of the card kinds and packs.
 */
#include "online/inventory/Consumables.h"

namespace KVB::Dravik {

REGISTER_TYPE(ConsumableDatabase);
REGISTER_TYPE(ProductMetadata);

// Tells whether an entry exists, not whether cards are left: an amount of 0 still counts.
bool ConsumableList::HasConsumable(std::string_view type) const {
    return std::ranges::count(m_Consumables, type, &SConsumableData::consumable_type) > 0;
}

SConsumableData ConsumableList::GetDataByType(std::string_view type) const {
    const auto entry = std::ranges::find(m_Consumables, type, &SConsumableData::consumable_type);
    return entry == m_Consumables.end() ? SConsumableData{} : *entry;
}

void ConsumableList::AddAmount(std::string_view type, int amount) {
    // A new type starts at 0 and the loop below does the adding, so adding 0 still leaves an
    // entry.
    if (!HasConsumable(type))
        m_Consumables.push_back({std::string(type), 0});
    for (SConsumableData& entry : m_Consumables)
        if (entry.consumable_type == type)
            entry.amount += amount;
}

bool ConsumableList::SubtractAmount(std::string_view type, int amount) {
    for (SConsumableData& entry : m_Consumables) {
        // Entries are not pooled: with 1 and 5 of a type, taking 3 leaves 1 and 2, while 1 and 2
        // cannot supply 3.
        if (entry.consumable_type == type && entry.amount >= amount) {
            entry.amount -= amount;
            return true;
        }
    }
    return false;
}

void ConsumableDatabase::Describe(Fields<ConsumableDatabase>& fields) {
    fields.Add("m_ConsumableTypes", &ConsumableDatabase::m_ConsumableTypes).Required();
}

void ProductMetadata::Describe(Fields<ProductMetadata>& fields) {
    fields.Add("short_code", &ProductMetadata::short_code).Required();
    fields.Add("amount", &ProductMetadata::amount);
    fields.Add("consumable_type", &ProductMetadata::consumable_type).Required();
}

} // namespace KVB::Dravik
