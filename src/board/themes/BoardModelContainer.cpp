/*
 * Loads the themes in "GameBoards" at creation, indexes them by id in an ordered map, and
 * remembers the theme that the latest "BoardSelected" event carried. Lookups read the map, so they
 * find nothing until SetupBoards has run. The active board stays null until an event brings one.
 */
#include "board/themes/BoardModelContainer.h"

#include "kit/CustomTools.h"
#include "kit/EventManager.h"
#include "kit/Extensions.h"

namespace KVB::Dravik {

REGISTER_TYPE(BoardModelContainer);

void BoardModelContainer::OnCreated() {
    SetupBoards();
    Bus().RegisterListener("BoardSelected", {this, &BoardModelContainer::InitialisedSelectedBoard});
}

// May run again: without the clear, a reloaded theme would collide with its own earlier entry and
// throw.
void BoardModelContainer::SetupBoards() {
    m_AllBoards = CustomTools::LoadAllMetaData<DravikBoardThemeMetaData>("GameBoards");
    m_BoardsByBoardId.clear();
    for (const Theme& theme : m_AllBoards)
        if (!m_BoardsByBoardId.try_emplace(theme->m_BoardId, theme).second)
            throw std::invalid_argument(
                fmt::format("[BoardModelContainer] Two boards have the id {}", theme->m_BoardId));
}

// Steps through the map in id order: with ids 3, 7 and 12, index 1 gives the theme of id 7.
BoardModelContainer::Theme BoardModelContainer::GetBoardByIndex(int index) const {
    if (index < 0 || index >= std::ssize(m_BoardsByBoardId))
        throw std::out_of_range(fmt::format("[BoardModelContainer] There is no board at index {}", index));
    return std::next(m_BoardsByBoardId.begin(), index)->second;
}

BoardModelContainer::Theme BoardModelContainer::GetBoardByBoardId(int boarId) const {
    const auto found = m_BoardsByBoardId.find(boarId);
    return found == m_BoardsByBoardId.end() ? nullptr : found->second;
}

BoardModelContainer::Theme BoardModelContainer::GetBoardByBoardId(std::string_view boarId) const {
    if (const std::optional<int> id = Utils::ParseInt(boarId))
        return GetBoardByBoardId(*id);
    throw std::invalid_argument(fmt::format("[BoardModelContainer] \"{}\" is no board id", boarId));
}

// The cast needs exactly a `Theme`; another payload type throws std::bad_any_cast. An event
// without a payload clears the active board.
void BoardModelContainer::InitialisedSelectedBoard(const std::any& evt) {
    m_ActiveBoard = evt.has_value() ? std::any_cast<Theme>(evt) : nullptr;
}

} // namespace KVB::Dravik
