/*
 * Finds properties by key in a shared table: writers go through a lookup that adds a missing slot,
 * readers through one that leaves the table as it is.
 */
#include "shell/Database.h"

#include "kit/localisation/I2Extension.h"

namespace KVB::Dravik {

REGISTER_TYPE(Database);

Property& PropertyStore::Get(std::string_view key) {
    const auto found = m_Dictionary->find(key);
    return found != m_Dictionary->end() ? found->second : (*m_Dictionary)[std::string(key)];
}

const Property& PropertyStore::Peek(std::string_view key) const {
    // Every miss returns this one object, so the reference outlives the call.
    static const Property empty;
    const auto found = m_Dictionary->find(key);
    return found != m_Dictionary->end() ? found->second : empty;
}

std::optional<std::string> PropertyStore::GetAsLocalizedString(std::string_view key) const {
    if (!m_Dictionary->contains(key))
        return std::nullopt;
    const std::string text = GetAsString(key);
    return I2Loc::I2Extension::TryLocalizeWithParamReplace(text).value_or(text);
}

} // namespace KVB::Dravik
