#pragma once

#include "board/TileLocation.h"
#include "engine/widgets/Pointer.h"
#include "kit/Kit.h"

namespace KVB::Dravik::Board {

class IBoardHighlight;
class ITileLogic;

/// The tile under a world point. A point on the edge between two belongs to the one farther from the origin.
TileLocation TileLocationOf(Vec3 world);

/// One square of the board, and a node of the graph that the navigator searches.
class BoardTile final : public Component, public IPressHandler {
public:
    static void Describe(Fields<BoardTile>& fields);

    /// For a tile that is made by code, before its object is first active.
    void Define(TileLocation location, TileType type, int subType);

    TileLocation Location() const { return m_TileLocation; }
    Vec3 WorldLocation() const { return {m_TileLocation.x, m_Height, m_TileLocation.y}; }
    TileType Type() const { return m_Type; }
    /// The index of a spawn point or the room id of a door.
    int SubType() const { return m_SubType; }

    bool HasWall(Direction direction) const;
    void SetWall(Direction direction);
    const std::vector<Ref<BoardTile>>& Connections() const { return m_Connections; }
    /// One way only.
    void Link(Ref<BoardTile> tile);

    bool IsOccupied() const { return m_OccupierId > 0; }
    void Occupy(int occupierId) { m_OccupierId = occupierId; }
    void Free() { m_OccupierId = 0; }

    /// The navigator's mark; false outside a search.
    bool Visited() const { return m_Visited; }
    void SetVisited(bool visited) { m_Visited = visited; }

    bool Highlight() const;
    void SetHighlight(bool highlight);
    /// Lights the tile as the only lit one.
    void SingleHighlight();
    bool Selected() const;
    void SetSelected(bool selected);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    void OnPawnEntered(int pawnId);
    /// As a touch on a lit, interactable tile does: selects it and tells the board.
    void Press();
    void SetLogic(Ref<ITileLogic> logic) { m_Logic = logic; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPointerDown(const PointerEvent&) override;
    void Validate();

    TileLocation m_TileLocation;
    float m_Height = 0;
    std::vector<Ref<BoardTile>> m_PredefinedConnections;
    TileType m_Type = TileType::Free;
    int m_SubType = 0;
    bool m_WallToNorth = false;
    bool m_WallToEast = false;
    bool m_WallToSouth = false;
    bool m_WallToWest = false;
    Ref<ITileLogic> m_Logic;

    std::vector<Ref<BoardTile>> m_Connections;
    Ref<IBoardHighlight> m_Highlight;
    bool m_Visited = false;
    int m_OccupierId = 0;
    bool m_Interactable = false;
    bool m_Valid = false;
};

} // namespace KVB::Dravik::Board
