#pragma once

#include "board/TileLocation.h"

namespace KVB::Dravik::Board {

/// Hears of taps on lit tiles and rooms. A room arrives as the location of one of its doors.
class IBoardInteraction {
public:
    virtual void OnBoardTilePressed(TileLocation location) = 0;

protected:
    ~IBoardInteraction() = default;
};

} // namespace KVB::Dravik::Board
