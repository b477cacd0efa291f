#pragma once

#include "board/TileLocation.h"

namespace KVB::Dravik::Board {

/// Hears of taps on lit tiles and rooms. For a room, one of its doors is reported.
class IBoardInteraction {
public:
    virtual void OnBoardTilePressed(TileLocation location) = 0;

protected:
    ~IBoardInteraction() = default;
};

} // namespace KVB::Dravik::Board
