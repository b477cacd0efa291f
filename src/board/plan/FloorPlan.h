#pragma once

#include "board/TileLocation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KVB::Dravik::Board {

/// A board as its author drew it: a map of cells, then the rooms' names and shortcuts. See docs/boards.md.
class FloorPlan {
public:
    enum class Ground { Void, Solid, Steps, Corridor, Staircase, Floor, Door };

    static constexpr int kNoRoom = -1;

    struct Cell {
        Ground ground = Ground::Void;
        int room = kNoRoom; ///< Of a floor or door cell: 0 for A.

        bool IsTile() const { return IsHall() || ground == Ground::Door; }
        bool IsHall() const { return ground == Ground::Corridor || ground == Ground::Staircase; }
        bool IsOutside() const { return ground == Ground::Void || ground == Ground::Solid; }
    };

    /// One side of one cell.
    struct Edge {
        TileLocation cell;
        Direction side = Direction::North;

        TileLocation Beyond() const { return cell + TileLocation(side); }
    };

    struct RoomOutline {
        std::string name;
        std::vector<TileLocation> floor; ///< Without the doors.
        std::vector<Edge> doors;         ///< Each with the side that opens on the corridor.
    };

    struct Passage {
        int from = 0;
        int to = 0;
    };

    struct Connection {
        int from = 0;
        int to = 0;
        Edge opening; ///< The middle of the wall that the rooms share, seen from the first.
    };

    /// Throws a ContentError that begins "name:line:column:" when the plan is broken.
    static FloorPlan Parse(std::string_view text, const std::string& name);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    /// Void beyond the map.
    Cell At(TileLocation location) const;

    /// Every location of the map, row by row from the south-west corner.
    std::vector<TileLocation> Locations() const;

    const std::vector<RoomOutline>& Rooms() const { return m_Rooms; }
    const std::vector<Passage>& Passages() const { return m_Passages; }
    const std::vector<Connection>& Connections() const { return m_Connections; }
    TileLocation Staircase() const { return m_Staircase; }

private:
    class Parser;

    int m_Width = 0;
    int m_Height = 0;
    std::vector<Cell> m_Cells;
    std::vector<RoomOutline> m_Rooms;
    std::vector<Passage> m_Passages;
    std::vector<Connection> m_Connections;
    TileLocation m_Staircase = TileLocation::Invalid;
};

inline constexpr Direction kDirections[] = {Direction::North, Direction::East, Direction::South, Direction::West};

} // namespace KVB::Dravik::Board
