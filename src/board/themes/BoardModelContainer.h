#pragma once

#include "board/themes/DravikBoardThemeMetaData.h"

#include <any>
#include <map>

namespace KVB::Dravik {

/// All board themes, and the one that "BoardSelected" last announced. The payload of that event is a `Theme`.
class BoardModelContainer final : public Component {
public:
    using Theme = std::shared_ptr<DravikBoardThemeMetaData>;

    /// Two themes of one id throw std::invalid_argument.
    void SetupBoards();

    int NumberOfBoards() const { return static_cast<int>(m_AllBoards.size()); }
    /// In the order of their ids; throws std::out_of_range.
    Theme GetBoardByIndex(int index) const;
    /// None for an unknown id.
    Theme GetBoardByBoardId(int boarId) const;
    /// Throws std::invalid_argument for a text that is no number.
    Theme GetBoardByBoardId(std::string_view boarId) const;
    Theme ActiveBoard() const { return m_ActiveBoard; }

private:
    void OnCreated() override;
    void InitialisedSelectedBoard(const std::any& evt);

    std::vector<Theme> m_AllBoards;
    std::map<int, Theme> m_BoardsByBoardId;
    Theme m_ActiveBoard;
};

} // namespace KVB::Dravik
