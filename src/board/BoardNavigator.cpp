/*
 * Finds ways over the tile graph by breadth-first search and collects the tiles around a point. A
 * search marks tiles through their visited flag and has the board clear the flags at its end, so
 * two searches must not overlap. Search leaves a chain of nodes that point back towards the start,
 * and BuildPath turns that chain round into a list of tiles. The node and path buffers are members
 * that later calls overwrite, so callers get lists of their own.
 */
#include "board/BoardNavigator.h"

#include "board/BoardController.h"
#include "kit/Extensions.h"

namespace KVB::Dravik::Board {

namespace {

bool MayEnter(const BoardTile& tile, const BoardTile& start) {
    const bool startsOffTheBoard = start.Type() == TileType::SpawnPoint || start.Type() == TileType::Staircase;
    if (tile.Type() == TileType::SpawnPoint || (tile.Type() == TileType::Staircase && !startsOffTheBoard))
        return false;
    // Visit has to test the flag again later, since two neighbours can both queue a tile before
    // either entry is expanded.
    return !tile.Visited() && !tile.IsOccupied();
}

int StepCost(const BoardTile& tile) {
    // From a spawn point over the staircase to a corridor tile is 0 + 1 = 1 step.
    return tile.Type() == TileType::Staircase ? 0 : 1;
}

/// False for a tile that the search has already expanded.
bool Visit(BoardTile& tile) {
    const bool isNew = !tile.Visited();
    tile.SetVisited(true);
    return isNew;
}

} // namespace

BoardNavigator::Tiles BoardNavigator::GetPath(TileLocation from, TileLocation to) {
    const BoardNavNode* end = Search(from, to);
    return end ? BuildPath(*end) : Tiles();
}

const BoardNavigator::BoardNavNode* BoardNavigator::Search(TileLocation from, TileLocation to) {
    const Ref<BoardTile> start = m_Owner.GetBoardTile(from);
    const Ref<BoardTile> target = m_Owner.GetBoardTile(to);
    if (!start || !target)
        return nullptr;
    // Only the target is tested. The start may be occupied, so a pawn can search from the tile it
    // stands on.
    if (target->IsOccupied()) {
        Log::Error("[BoardNavigator] Failed to create path from {} to {}. End tile is occupied!", from.ToString(),
                   to.ToString());
        return nullptr;
    }

    const BoardNavNode* end = nullptr;
    m_NextFreeNavNodeIndex = 0;
    CreateNavNode(*start, nullptr, 0);
    for (std::size_t next = 0; next < m_NextFreeNavNodeIndex; ++next) {
        // The reference and the Previous pointers stay good while nodes are added, because the
        // buffer is a fixed array that does not move its elements.
        const BoardNavNode& node = m_NavNodesBuffer[next];
        if (!Visit(*node.Tile))
            continue;
        if (node.Tile->Location() == to) {
            end = &node;
            break;
        }
        for (const Ref<BoardTile>& tile : node.Tile->Connections())
            if (MayEnter(*tile, *start))
                CreateNavNode(*tile, &node, node.Distance + StepCost(*tile));
    }
    // Needed whether or not a way was found, as a flag left set would close its tile to the next
    // search. The early returns above come before any tile is marked.
    m_Owner.ClearVisitedFlags();
    return end;
}

BoardNavigator::Tiles BoardNavigator::GetShortestPath(std::span<const TileLocation> starts,
                                                      std::span<const TileLocation> targets) {
    // Only the winner is built: with pawns in the way, a room's far door can lie beyond the longest path.
    std::optional<std::pair<TileLocation, TileLocation>> best;
    int fewestTiles = std::numeric_limits<int>::max();
    for (const TileLocation target : targets) {
        for (const TileLocation start : starts) {
            int tiles = 0;
            // Counts tiles, not steps: both ends and a staircase are included, and no way gives 0.
            for (const BoardNavNode* step = Search(start, target); step; step = step->Previous)
                ++tiles;
            if (tiles > 0 && tiles < fewestTiles) {
                fewestTiles = tiles;
                best = {start, target};
            }
        }
    }
    // Searched again, because the later searches have overwritten the winner's nodes.
    return best ? GetPath(best->first, best->second) : Tiles();
}

void BoardNavigator::CreateNavNode(BoardTile& tile, const BoardNavNode* previous, int distance) {
    // With the buffer full the node is dropped and the search goes on with those already queued.
    if (m_NextFreeNavNodeIndex == kNavNodeBufferSize)
        Log::Error("[BoardNavigator] Cannot create NavNode. Buffer too small!");
    else
        m_NavNodesBuffer[m_NextFreeNavNodeIndex++] = {&tile, previous, distance};
}

BoardNavigator::Tiles BoardNavigator::BuildPath(const BoardNavNode& node) {
    m_NextFreePathTileIndex = 0;
    for (const BoardNavNode* step = &node; step; step = step->Previous) {
        // A path of 32 tiles still fits. A 33rd resets the index, so the result is empty rather
        // than cut short.
        if (m_NextFreePathTileIndex == kPathNodeBufferSize) {
            m_NextFreePathTileIndex = 0;
            Log::Error("[BoardNavigator] Cannot build path. Path Tile Buffer too small!");
            break;
        }
        m_InversPathBuffer[m_NextFreePathTileIndex++] = step->Tile;
    }
    const std::span backwards(m_InversPathBuffer.data(), m_NextFreePathTileIndex);
    return Tiles(backwards.rbegin(), backwards.rend());
}

void BoardNavigator::GetNearestTiles(Tiles& result, TileLocation startLocation, int distance, bool excludeCenter) {
    const Ref<BoardTile> start = m_Owner.GetBoardTile(startLocation);
    if (!start) {
        Log::Error("[BoardController] Cannot collect tiles around invalid tile location {}!", startLocation.ToString());
        return;
    }

    std::vector<BoardNearestNode> queue{{start.Get(), 0}};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        // Copied, because push_back below may move the queue's elements.
        const BoardNearestNode node = queue[next];
        if (!Visit(*node.Tile))
            continue;
        for (const Ref<BoardTile>& tile : node.Tile->Connections()) {
            const int cost = node.Distance + StepCost(*tile);
            if (cost > distance || !MayEnter(*tile, *start))
                continue;
            queue.push_back({tile.Get(), cost});
            if (tile->Type() != TileType::Staircase)
                result.push_back(tile);
        }
    }
    m_Owner.ClearVisitedFlags();
    // The search does not append its own start, which is marked before its neighbours are looked
    // at. What goes here was in the list before the call, for instance from another start.
    if (excludeCenter)
        Utils::RemoveFirst(result, start);
}

void BoardNavigator::GetNearestTiles(Tiles& result, std::span<const TileLocation> startLocations, int distance,
                                     bool excludeCenters) {
    for (const TileLocation start : startLocations)
        GetNearestTiles(result, start, distance, excludeCenters);
    if (excludeCenters)
        for (const TileLocation start : startLocations)
            Utils::RemoveFirst(result, m_Owner.GetBoardTile(start));
}

} // namespace KVB::Dravik::Board
