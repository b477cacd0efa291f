#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>

namespace KVB::Dravik::Board {

/// North is +y on the grid and +z in the world; East is +x in both.
enum class Direction { North, East, South, West };

enum class TileType {
    Free,       ///< A corridor tile.
    SpawnPoint, ///< Can be left but never entered. Numbered by its sub type.
    Room,       ///< A door, into the room that its sub type names.
    Action,     ///< Has no behaviour of its own.
    Staircase,  ///< Costs no step, is never occupied, and is closed to searches that start in a corridor.
};

/// The integer coordinate of a tile.
struct TileLocation {
    int x = 0;
    int y = 0;

    constexpr TileLocation() = default;
    constexpr TileLocation(int column, int row) : x(column), y(row) {}

    /// The unit step in a direction.
    constexpr explicit TileLocation(Direction direction)
        : x((direction == Direction::East) - (direction == Direction::West)),
          y((direction == Direction::North) - (direction == Direction::South)) {}

    static const TileLocation Invalid, North, East, South, West;

    static void StoredFields(auto&& field) {
        field("x", &TileLocation::x);
        field("y", &TileLocation::y);
    }

    constexpr bool IsValid() const { return x != kNowhere && y != kNowhere; }
    constexpr bool Equals(TileLocation other) const { return *this == other; }
    constexpr int GetHashCode() const { return x ^ y; }

    /// "[x|y]", as every message of the board shows a location.
    std::string ToString() const { return '[' + std::to_string(x) + '|' + std::to_string(y) + ']'; }

    friend constexpr bool operator==(TileLocation, TileLocation) = default;
    friend constexpr TileLocation operator+(TileLocation a, TileLocation b) { return {a.x + b.x, a.y + b.y}; }

private:
    static constexpr int kNowhere = std::numeric_limits<int>::max();
};

inline constexpr TileLocation TileLocation::Invalid{kNowhere, kNowhere};
inline constexpr TileLocation TileLocation::North{Direction::North};
inline constexpr TileLocation TileLocation::East{Direction::East};
inline constexpr TileLocation TileLocation::South{Direction::South};
inline constexpr TileLocation TileLocation::West{Direction::West};

constexpr Direction FlipDirection(Direction direction) {
    switch (direction) {
    case Direction::North: return Direction::South;
    case Direction::East: return Direction::West;
    case Direction::West: return Direction::East;
    default: return Direction::North;
    }
}

} // namespace KVB::Dravik::Board

namespace KVB::Dravik {
using Board::Direction;
using Board::TileLocation;
using Board::TileType;
} // namespace KVB::Dravik

template <>
struct std::hash<KVB::Dravik::Board::TileLocation> {
    std::size_t operator()(KVB::Dravik::Board::TileLocation location) const {
        return static_cast<std::size_t>(location.GetHashCode());
    }
};
