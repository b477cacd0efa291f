/*
 * Sets up a tile from its stored or defined fields, then passes touches, highlights and pawn
 * events on to its helpers. OnCreated places the tile, links it to its predefined neighbours and
 * makes sure that it has a logic object; OnFirstFrame initialises that logic and throws if the
 * tile is invalid. The highlight is optional and tested before most uses, while the logic is
 * called without a test. Location and type must therefore be set before OnCreated runs.
 */
#include "board/BoardTile.h"

#include "board/BoardController.h"
#include "board/TileLogic.h"
#include "board/highlights/DebugHighlights.h"
#include "kit/Exceptions.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(BoardTile);

TileLocation TileLocationOf(Vec3 world) {
    return {static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.z))};
}

void BoardTile::Describe(Fields<BoardTile>& fields) {
    fields.Add(
        "m_TileLocation",
        [](const BoardTile& tile) {
            return std::array{tile.m_TileLocation.x, tile.m_TileLocation.y};
        },
        [](BoardTile& tile, std::array<int, 2> location) {
            tile.m_TileLocation = TileLocation(location[0], location[1]);
        });
    fields.Add("m_Height", &BoardTile::m_Height);
    fields.Add("m_PredefinedConnections", &BoardTile::m_PredefinedConnections);
    fields.Add("m_Type", &BoardTile::m_Type);
    fields.Add("m_SubType", &BoardTile::m_SubType);
    fields.Add("m_WallToNorth", &BoardTile::m_WallToNorth);
    fields.Add("m_WallToEast", &BoardTile::m_WallToEast);
    fields.Add("m_WallToSouth", &BoardTile::m_WallToSouth);
    fields.Add("m_WallToWest", &BoardTile::m_WallToWest);
    fields.Add("m_Logic", &BoardTile::m_Logic);
}

void BoardTile::Define(TileLocation location, TileType type, int subType) {
    m_TileLocation = location;
    m_Type = type;
    m_SubType = subType;
}

void BoardTile::OnCreated() {
    Validate();
    m_Highlight = Self().Get<IBoardHighlight>();
    // Empty entries are skipped here, as Link would log an error for them.
    for (const Ref<BoardTile>& tile : m_PredefinedConnections)
        if (tile)
            Link(tile);

    // A logic that was stored or set beforehand is kept; the type only chooses the default.
    if (m_Logic)
        return;
    if (m_Type == TileType::Room)
        m_Logic = Self().Add<RoomTileLogic>();
    else
        m_Logic = Self().Add<NullTileLogic>();
}

void BoardTile::Validate() {
    Self().SetPosition(WorldLocation());
    // Two tiles must not share a location. A clash is only noted here, and OnFirstFrame throws for
    // it.
    m_Valid = std::ranges::none_of(Scenes::FindAll<BoardTile>(), [this](const Ref<BoardTile>& other) {
        return other.Get() != this && other->m_TileLocation == m_TileLocation;
    });
    if (const auto highlight = Self().Get<DebugTileHighlight>())
        highlight->UpdateMaterial();
}

void BoardTile::OnFirstFrame() {
    // The && keeps the logic of a tile with a clashing location from being initialised at all.
    m_Valid = m_Valid && m_Logic->Initialise(*this);
    if (!m_Valid)
        throw InvalidScriptException("[BoardTile] Tile at " + m_TileLocation.ToString() + " is invalid!");
}

bool BoardTile::HasWall(Direction direction) const {
    switch (direction) {
    case Direction::North: return m_WallToNorth;
    case Direction::East: return m_WallToEast;
    case Direction::South: return m_WallToSouth;
    case Direction::West: return m_WallToWest;
    }
    return false;
}

void BoardTile::SetWall(Direction direction) {
    // Walls can only be added: |= leaves the other sides, and a wall already set, as they were.
    m_WallToNorth |= direction == Direction::North;
    m_WallToEast |= direction == Direction::East;
    m_WallToSouth |= direction == Direction::South;
    m_WallToWest |= direction == Direction::West;
}

void BoardTile::Link(Ref<BoardTile> tile) {
    if (!tile)
        Log::Error("[BoardTile] Tried to link NULL tile!");
    else if (!Utils::Contains(m_Connections, tile))
        m_Connections.push_back(tile);
}

bool BoardTile::Highlight() const {
    return m_Highlight && m_Highlight->IsHighlighted();
}

void BoardTile::SetHighlight(bool highlight) {
    if (m_Highlight)
        m_Highlight->Highlight(highlight, false);
    m_Logic->SetHighlight(highlight);
}

void BoardTile::SingleHighlight() {
    if (m_Highlight)
        m_Highlight->Highlight(true, true);
    m_Logic->SetHighlight(true);
}

bool BoardTile::Selected() const {
    return m_Highlight && m_Highlight->IsSelected();
}

void BoardTile::SetSelected(bool selected) {
    if (m_Highlight)
        m_Highlight->Select(selected);
    m_Logic->SetSelected(selected);
}

void BoardTile::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    m_Logic->SetInteractable(interactable);
}

// Does not occupy the tile; that takes a separate call to Occupy.
void BoardTile::OnPawnEntered(int pawnId) {
    m_Logic->OnPawnEntered(pawnId);
}

void BoardTile::OnPointerDown(const PointerEvent& touch) {
    MainController::InGameBoardController()->OnTouched(*this, touch);
}

// Checks neither the light nor the interactable flag, so that is up to the caller. The board hears
// of the press last, after the selection and the trigger.
void BoardTile::Press() {
    const Ref<BoardController> board = MainController::InGameBoardController();
    board->SelectBoardObject(m_Highlight);
    m_Highlight->Trigger();
    board->OnBoardTilePressed(m_TileLocation);
}

} // namespace KVB::Dravik::Board
