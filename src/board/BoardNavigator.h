#pragma once

#include "board/TileLocation.h"
#include "kit/Kit.h"

#include <array>
#include <span>

namespace KVB::Dravik::Board {

class BoardController;
class BoardTile;

/// Breadth-first searches over the tiles' links. Neither enters a spawn point or an occupied tile, nor the staircase
/// unless it starts on one of those two kinds of tile.
class BoardNavigator {
public:
    using Tiles = std::vector<Ref<BoardTile>>;

    static constexpr std::size_t kNavNodeBufferSize = 512;
    static constexpr std::size_t kPathNodeBufferSize = 32;

    explicit BoardNavigator(BoardController& owner) : m_Owner(owner) {}

    BoardController& Board() const { return m_Owner; }

    /// A shortest path with both its ends; empty where there is none.
    Tiles GetPath(TileLocation from, TileLocation to);
    /// The shortest of the paths from each start to each target; of equals, the one to the earlier target.
    Tiles GetShortestPath(std::span<const TileLocation> starts, std::span<const TileLocation> targets);

    /// Appends every tile within `distance` steps, once for each neighbour from which the search comes upon it.
    void GetNearestTiles(Tiles& result, TileLocation startLocation, int distance, bool excludeCenter);
    /// The same from each start in turn.
    void GetNearestTiles(Tiles& result, std::span<const TileLocation> startLocations, int distance,
                         bool excludeCenters);

private:
    struct BoardNavNode {
        BoardTile* Tile = nullptr;
        const BoardNavNode* Previous = nullptr;
        int Distance = 0;
    };

    struct BoardNearestNode {
        BoardTile* Tile;
        int Distance;
    };

    /// The node at the target, good until the next search; none where there is no way.
    const BoardNavNode* Search(TileLocation from, TileLocation to);
    void CreateNavNode(BoardTile& tile, const BoardNavNode* previous, int distance);
    Tiles BuildPath(const BoardNavNode& node);

    BoardController& m_Owner;
    /// Nodes are taken in the order of their creation, so the buffer is the search's queue too.
    std::array<BoardNavNode, kNavNodeBufferSize> m_NavNodesBuffer;
    std::size_t m_NextFreeNavNodeIndex = 0;
    std::array<BoardTile*, kPathNodeBufferSize> m_InversPathBuffer{};
    std::size_t m_NextFreePathTileIndex = 0;
};

} // namespace KVB::Dravik::Board
