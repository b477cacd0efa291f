/*
 * Publishes a card's fields to the engine by name and supplies its debug name in one line, with
 * the stored name left as it is.
 */
#include "game/DravikCardMetaData.h"

namespace KVB::Dravik {

REGISTER_TYPE(DravikCardMetaData);

void DravikCardMetaData::Describe(Engine::Fields<DravikCardMetaData>& fields) {
    fields.Add("m_Id", &DravikCardMetaData::m_Id);
    fields.Add("m_Type", &DravikCardMetaData::m_Type);
    fields.Add("m_DebugName", &DravikCardMetaData::m_DebugName);
    fields.Add("m_CardDisplayName", &DravikCardMetaData::m_CardDisplayName);
    fields.Add("m_ZareSheetName", &DravikCardMetaData::m_ZareSheetName);
    fields.Add("m_LargeViewPath", &DravikCardMetaData::m_LargeViewPath);
    fields.Add("m_SFXPath", &DravikCardMetaData::m_SFXPath);
    fields.Add("m_LabelColour", &DravikCardMetaData::m_LabelColour);
}

std::string DravikCardMetaData::SingleLineDebugName() const {
    std::string name = m_DebugName;
    // Line breaks are dropped, not replaced by a space: "Red", a break and "Hat" become "RedHat".
    std::erase_if(name, [](char c) { return c == '\n' || c == '\r'; });
    return name;
}

} // namespace KVB::Dravik
