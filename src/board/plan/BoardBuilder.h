#pragma once

#include "board/scenery/LightBaker.h"

namespace Engine {
class MeshRenderer;
}

namespace KVB::Dravik::Board {

class BoardController;
class Scenery;

/// Expands a floor plan into the tiles, rooms and scenery of a board. The board's object starts inactive, and wakes
/// once all of that is in place below it.
class BoardBuilder final : public Component {
public:
    static void Describe(Fields<BoardBuilder>& fields);

private:
    void OnCreated() override;

    void AddTiles(const FloorPlan& plan);
    Ref<Object> AddRoom(const FloorPlan& plan, int index, const House::Room& layout);
    void AddShortcuts(const FloorPlan& plan, const House& house, std::span<const Ref<Object>> rooms);
    void AddScenery(const FloorPlan& plan, const House& house, std::span<const Ref<Object>> rooms);

    /// A file in content/boards.
    std::string m_Plan;
    std::string m_Style;
    /// The card id of room A; the others follow it.
    int m_FirstRoomId = 1;
    Lighting m_Lighting;

    Ref<BoardController> m_Board;
    /// The parents of what is made.
    Ref<Object> m_Tiles, m_Rooms, m_Connections;
    /// Its object holds a `SecretPassage`, and stands on the hatch.
    Ref<Object> m_TileTemplate, m_RoomTemplate, m_PassageTemplate;
    Ref<Scenery> m_Hall, m_Outside;
    /// Gets the shape of the corridors.
    Ref<MeshRenderer> m_Veil;
};

} // namespace KVB::Dravik::Board
