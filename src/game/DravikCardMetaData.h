#pragma once

#include "engine/Engine.h"
#include "game/DravikCardCategory.h"

#include <memory>
#include <string>
#include <vector>

namespace KVB::Dravik {

/// One card: a suspect, a weapon or a room.
class DravikCardMetaData final : public Engine::Asset {
public:
    static void Describe(Engine::Fields<DravikCardMetaData>& fields);

    std::string SingleLineDebugName() const;

    int m_Id = 0; ///< A room's card has the id of the room on the board.
    DravikCardCategory m_Type = DravikCardCategory::Weapon;
    std::string m_DebugName;
    std::string m_CardDisplayName; ///< The term of the name on the card.
    std::string m_ZareSheetName;   ///< The term of the name in the notebook.
    std::string m_LargeViewPath;   ///< The card's picture.
    /// The card's own sounds; it has none when the first path is empty.
    std::vector<std::string> m_SFXPath = std::vector<std::string>(3);
    Engine::Color m_LabelColour;
};

using CardPtr = std::shared_ptr<DravikCardMetaData>;

} // namespace KVB::Dravik
