/*
 * Runs the playing board: on creation it indexes the tiles and rooms below it and links
 * neighbouring tiles, and SetupBoard then places the pawns on them. Movement queries start from
 * the cells a pawn has access to and let the navigator search the linked tiles. The highlight
 * methods keep what is lit in shared members, so that the next call can dim it before lighting
 * anything else. A touch becomes a press on a lit object, and tile presses go on to the registered
 * listeners, whose list changes between frames.
 */
#include "board/BoardController.h"

#include "board/RoomConnection.h"
#include "board/dice/DiceController.h"
#include "board/highlights/Highlights.h"
#include "board/pawns/PawnController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Screen.h"
#include "game/GameSettings.h"
#include "kit/Extensions.h"
#include "online/DravikAnalytics.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <variant>

namespace KVB::Dravik::Board {
namespace {

/// In canvas units: half the smallest touch target.
constexpr float kFingertip = 55;

} // namespace

REGISTER_TYPE(BoardController);

void BoardController::Describe(Fields<BoardController>& fields) {
    fields.Add("m_MainStairCaseBoardTile", &BoardController::m_MainStairCaseBoardTile);
    fields.Add("m_TileSelectedSFX", &BoardController::m_TileSelectedSFX);
    fields.Add("m_TileSelectionConfirmedSFX", &BoardController::m_TileSelectionConfirmedSFX);
    fields.Add("m_RoomSelectedSFX", &BoardController::m_RoomSelectedSFX);
}

// The pawn controller has to be among the children, since later calls use it without a test for
// null. The room connector, grid highlight and audio source may be missing and are tested where
// they are used.
void BoardController::OnCreated() {
    MainController::SetInGameBoardController(this);
    m_Pawns = Self().FindInChildren<PawnController>();
    m_RoomConnector = Self().FindInChildren<RoomConnectionController>();
    m_GridHighlight = Self().FindInChildren<GridHighlight>();
    m_DiceController = Scenes::FindFirst<DiceController>();
    m_AudioSource = Self().Get<AudioSource>();
    InitialiseBoardTiles();
    InitialiseRooms();
}

void BoardController::OnFrame() {
    // The queues are merged here because adding to or erasing from the listener list inside the
    // loop of OnBoardTilePressed would invalidate its iterators. Each queue is emptied as it is
    // taken, so a request is applied once.
    std::ranges::copy(std::exchange(m_BoardInteractionListenerToAdd, {}),
                      std::back_inserter(m_BoardInteractionListener));
    for (const Ref<IBoardInteraction>& listener : std::exchange(m_BoardInteractionListenerToRemove, {}))
        Utils::RemoveFirst(m_BoardInteractionListener, listener);
    std::erase(m_BoardInteractionListener, nullptr);
}

void BoardController::OnDestroyed() {
    MainController::SetInGameBoardController(nullptr);
}

// Meant to run once for a board: a second run would append every tile to m_TilesByType again.
void BoardController::InitialiseBoardTiles() {
    m_BoardTiles = Self().FindAllInChildren<BoardTile>();
    // The whole map must be filled before the second loop, because linking looks up neighbours by
    // location. If two tiles share a cell, the first one found keeps it.
    for (const Ref<BoardTile>& tile : m_BoardTiles)
        m_TilesByLocation.try_emplace({tile->Location().x, tile->Location().y}, tile);
    for (const Ref<BoardTile>& tile : m_BoardTiles) {
        AddToTileTypeList(tile);
        LinkTileConnections(*tile);
    }
}

void BoardController::InitialiseRooms() {
    m_Rooms = Self().FindAllInChildren<Room>();
}

void BoardController::AddToTileTypeList(Ref<BoardTile> tile) {
    m_TilesByType[tile->Type()].push_back(tile);
}

// Two directions are enough, as linking works on both tiles at once: the pair of a tile and its
// southern neighbour is handled when that neighbour looks north.
void BoardController::LinkTileConnections(BoardTile& tile) {
    LinkTileConnection(tile, Direction::North);
    LinkTileConnection(tile, Direction::East);
}

void BoardController::LinkTileConnection(BoardTile& tile, Direction direction) {
    const Ref<BoardTile> neighbour = GetBoardTile(tile.Location() + TileLocation(direction));
    if (!neighbour)
        return;
    // A wall marked on one side is enough to part the two tiles. It is copied to the other side,
    // so both give the same answer to HasWall afterwards.
    if (tile.HasWall(direction) || neighbour->HasWall(FlipDirection(direction))) {
        tile.SetWall(direction);
        neighbour->SetWall(FlipDirection(direction));
    } else {
        tile.Link(neighbour);
        neighbour->Link(&tile);
    }
}

void BoardController::SetupBoard(const GameSettings& settings, bool loadPawnLocationsFromGameData) {
    // The tiles are freed before any start is sought, or spawn points still occupied from the
    // previous setup would be passed over.
    FreeBoardTiles();
    m_Pawns->Clear();
    for (const PawnInfo& info : settings.GetPawnInfoList()) {
        // A main staircase, if set, is the start of all pawns, occupied or not; spawn points
        // matter only without one.
        const Ref<BoardTile> start =
            m_MainStairCaseBoardTile ? m_MainStairCaseBoardTile : GetFreeSpawnPoint(info.spawnPointId);
        if (!start) {
            Log::Error("[BoardController] Failed to create pawn [{}], due no free spawn points left! Add more spawn "
                       "points on the board or; Is there a main staircase on the board and [_MainStairCaseBoardTile] "
                       "is not set?",
                       info.type);
            // The match is still set up without this pawn, so later lookups for its player have to
            // cope with finding none.
            continue;
        }
        const Ref<Pawn> pawn = m_Pawns->CreatePawn(start, info.id, info.type);
        if (pawn && loadPawnLocationsFromGameData)
            RestorePawn(*pawn);
    }
    // A continued match is not reported as played again.
    if (!loadPawnLocationsFromGameData)
        DravikAnalytics::SendBoardPlayedEvent(settings.BoardID());
}

void BoardController::RestorePawn(Pawn& pawn) const {
    const GameDatabase store;
    const TileLocation location = store.GetCharacterLocationByCharacterId(pawn.PawnId());
    // A stored room takes precedence over a stored cell. With neither a known room nor a valid
    // cell, the pawn stays on the start tile that SetupBoard gave it.
    if (const Ref<Room> room = GetRoom(store.GetRoomOfCharacterByCharacterId(pawn.PawnId())))
        pawn.TeleportToRoom(room);
    else if (location.IsValid())
        pawn.TeleportTo(location);
}

void BoardController::FreeBoardTiles() {
    std::ranges::for_each(m_BoardTiles, &BoardTile::Free);
}

Ref<BoardTile> BoardController::GetFreeSpawnPoint(int preferedSpawnPoint) const {
    const auto spawnPoints = m_TilesByType.find(TileType::SpawnPoint);
    if (spawnPoints == m_TilesByType.end())
        return {};

    // Remembers the fallback while the search for the preferred point goes on. With point 1 free,
    // 3 occupied and 4 free, asking for 3 returns 1.
    Ref<BoardTile> firstFree;
    for (const Ref<BoardTile>& tile : spawnPoints->second) {
        if (tile->IsOccupied())
            continue;
        if (tile->SubType() == preferedSpawnPoint)
            return tile;
        if (!firstFree)
            firstFree = tile;
    }
    return firstFree;
}

Ref<BoardTile> BoardController::GetBoardTile(TileLocation location) const {
    const auto found = m_TilesByLocation.find({location.x, location.y});
    return found == m_TilesByLocation.end() ? nullptr : found->second;
}

Ref<Room> BoardController::GetRoom(int roomId) const {
    const auto found = std::ranges::find(m_Rooms, roomId, &Room::RoomId);
    return found == m_Rooms.end() ? nullptr : *found;
}

Ref<Room> BoardController::GetRoomOfTile(Ref<BoardTile> tile) const {
    // On a door tile the subtype holds the id of the room it leads to; on a spawn point the same
    // field holds the spawn point's number, hence the test of the type.
    return tile && tile->Type() == TileType::Room ? GetRoom(tile->SubType()) : nullptr;
}

std::vector<Ref<Room>> BoardController::GetHighlightedRooms() const {
    std::vector<Ref<Room>> rooms;
    std::ranges::copy_if(m_Rooms, std::back_inserter(rooms), &Room::Highlight);
    return rooms;
}

// Appends to the caller's list without clearing it. Two connections to the same room add that room
// twice, and a connection to a room not on this board is skipped.
void BoardController::GetDirectConnectedRooms(std::vector<Ref<Room>>& rooms, int roomId) const {
    std::vector<Ref<RoomConnection>> connections;
    if (m_RoomConnector)
        m_RoomConnector->GetConnectionsToRoom(connections, roomId);
    for (const Ref<RoomConnection>& connection : connections)
        if (const Ref<Room> room = GetRoom(connection->GetOppositeRoom(roomId)))
            rooms.push_back(room);
}

void BoardController::ClearVisitedFlags() {
    for (const Ref<BoardTile>& tile : m_BoardTiles)
        tile->SetVisited(false);
}

Ref<Pawn> BoardController::GetPawnOfPlayer(int playerId) const {
    return m_Pawns->GetPawnOfPlayer(playerId);
}

int BoardController::GetPawnIdOfPlayer(int playerId) const {
    return m_Pawns->GetPawnIdOfPlayer(playerId);
}

Vec3 BoardController::GetPawnWorldLocationOfPlayer(int playerId) const {
    const Ref<Pawn> pawn = GetPawnOfPlayer(playerId);
    if (!pawn)
        throw std::logic_error(fmt::format("[BoardController] Cannot locate pawn for player {}", playerId));
    return pawn->WorldLocation();
}

void BoardController::MovePawnOfPlayer(int playerId, TileLocation location) {
    m_Pawns->MovePawnOfPlayer(playerId, location);
}

bool BoardController::IsPawnMoving(int pawnId) const {
    return m_Pawns->IsPawnMoving(pawnId);
}

void BoardController::PawnEnteredDoorToRoom(int pawnId, Ref<Room> room) {
    m_Pawns->PawnEnteredDoorToRoom(pawnId, room);
}

void BoardController::TeleportCharacterToRoom(int characterId, int roomId) {
    const Ref<Room> room = GetRoom(roomId);
    if (!room)
        throw std::invalid_argument(fmt::format("[BoardController] Cannot locate provided room by roomId {}", roomId));
    m_Pawns->TeleportPawnToRoom(characterId, room);
}

void BoardController::GetBoardTilesPlayerReaches(std::vector<Ref<BoardTile>>& tiles, int playerId, int distance,
                                                 bool canStayPut) {
    // The navigator's flag says whether to leave out the starting cells, so it is the opposite of
    // canStayPut. Without a pawn the list is left as it was.
    if (const Ref<Pawn> pawn = GetPawnOfPlayer(playerId))
        m_Navigator.GetNearestTiles(tiles, pawn->GetAccessToGridLocations(), distance, !canStayPut);
}

bool BoardController::IsPawnOfPlayerBlocked(int playerId) {
    const Ref<Pawn> pawn = GetPawnOfPlayer(playerId);
    if (!pawn)
        throw std::invalid_argument(
            fmt::format("[BoardController|IsPawnOfPlayerBlocked] Invalid player id {}", playerId));

    std::vector<Ref<BoardTile>> steps;
    // One step is enough to decide this: a pawn that cannot take the first one cannot use a longer
    // roll either. The starting cells are left out, as staying put is no move.
    m_Navigator.GetNearestTiles(steps, pawn->GetAccessToGridLocations(), 1, true);
    std::vector<Ref<Room>> shortcuts;
    // A shortcut counts as a way out only from inside a room, so a pawn whose doors are all
    // obstructed is still not blocked if its room has one.
    if (pawn->Location() == Pawn::LocationType::InRoom)
        pawn->CurrentRoom()->GetConnectedRooms(shortcuts);
    return steps.empty() && shortcuts.empty();
}

TileLocation BoardController::FindNearestDoorToRoom(const Room& room, int playerId) {
    if (room.Doors().empty())
        throw std::invalid_argument(fmt::format(
            "[BoardController] Invalid room to find nearest door. Room {} doesn't have any doors!", room.RoomId()));
    const Ref<Pawn> pawn = GetPawnOfPlayer(playerId);
    if (!pawn)
        throw std::invalid_argument("[BoardController] Invalid player id for getting nearest doors.");

    if (pawn->Location() == Pawn::LocationType::InRoom)
        return room.Doors().front();
    const BoardNavigator::Tiles path = m_Navigator.GetShortestPath(pawn->GetAccessToGridLocations(), room.Doors());
    // The path ends on the door it reached first, so its last tile is the answer.
    return path.empty() ? TileLocation::Invalid : path.back()->Location();
}

int BoardController::HighlightTilesForPawnMovement(int playerId, int distance, bool interactable, bool canStayPut) {
    const Ref<Pawn> pawn = GetPawnOfPlayer(playerId);
    if (!pawn)
        return 0;

    m_HighlightCenters = pawn->GetAccessToGridLocations();
    m_HighlightDistance = distance;
    m_HighlightInteraction = interactable;
    // This must come before the room is recorded below: it calls DimTiles, which dims and forgets
    // m_HighlightedRoom.
    const int count = UpdateHighlightedTiles(!canStayPut);

    if (pawn->Location() == Pawn::LocationType::InRoom) {
        m_HighlightedRoom = pawn->CurrentRoom();
        m_HighlightedRoom->HighlightConnectedRooms(interactable);
        if (canStayPut) {
            m_HighlightedRoom->SetHighlight(true);
            m_HighlightedRoom->SetInteractable(interactable);
        }
    }
    // Lit rooms are not in this number, so 0 can still leave the player a shortcut or the option
    // to stay.
    return count;
}

void BoardController::HighlightTiles(TileLocation center, int distance, bool interactable) {
    m_HighlightCenters = {center};
    m_HighlightDistance = distance;
    m_HighlightInteraction = interactable;
    // Leaving out the centre matters only from distance 1 upwards; below that the centre itself is
    // lit, which HighlightTile relies on when it passes -1.
    UpdateHighlightedTiles(true);
}

int BoardController::UpdateHighlightedTiles(bool excludeCenters) {
    // Selection and old lights go first. DimTiles also leaves m_HighlightedTiles empty, so what is
    // gathered next is exactly the new set.
    SelectBoardObject(nullptr);
    DimTiles();

    if (m_HighlightDistance >= 1) {
        m_Navigator.GetNearestTiles(m_HighlightedTiles, m_HighlightCenters, m_HighlightDistance, excludeCenters);
    } else {
        for (const TileLocation centre : m_HighlightCenters)
            if (const Ref<BoardTile> tile = GetBoardTile(centre))
                m_HighlightedTiles.push_back(tile);
    }

    const int count = static_cast<int>(m_HighlightedTiles.size());
    for (const Ref<BoardTile>& tile : m_HighlightedTiles) {
        // A lone tile gets its own kind of highlight and no grid; the grid appears from two tiles
        // upwards.
        if (count == 1)
            tile->SingleHighlight();
        else
            tile->SetHighlight(true);
        tile->SetInteractable(m_HighlightInteraction);
    }
    if (m_GridHighlight && count > 1)
        m_GridHighlight->Show();
    else if (m_GridHighlight)
        m_GridHighlight->Hide();
    return count;
}

void BoardController::DimTiles() {
    // Taking the list out of the member leaves it empty, so a second call in a row finds nothing
    // to dim.
    for (const Ref<BoardTile>& tile : std::exchange(m_HighlightedTiles, {}))
        tile->SetHighlight(false);
    if (const Ref<Room> room = std::exchange(m_HighlightedRoom, nullptr)) {
        room->SetHighlight(false);
        room->SetInteractable(false);
        room->DimConnectedRooms();
    }
}

void BoardController::HighlightAllRooms(bool bHighlight) {
    for (const Ref<Room>& room : m_Rooms) {
        room->SetHighlight(bHighlight);
        room->SetInteractable(bHighlight);
    }
}

void BoardController::SelectBoardObject(Ref<IBoardHighlight> highlight) {
    // The old object is deselected before the new one is selected, so choosing the same object
    // again leaves it selected. A null highlight just clears the selection.
    if (m_SelectedHighlight)
        m_SelectedHighlight->Select(false);
    m_SelectedHighlight = highlight;
    if (highlight)
        highlight->Select(true);

    // On the local player's turn the sound comes with the tap.
    if (MainController::GameSettings().GetLocalPlayerId() != GameDatabase().GetAsInt("CurrentPlayerId"))
        PlayConfirmation();
}

void BoardController::RegisterListener(Ref<IBoardInteraction> interaction) {
    m_BoardInteractionListenerToAdd.push_back(interaction);
    Utils::RemoveFirst(m_BoardInteractionListenerToRemove, interaction);
}

void BoardController::UnregisterListener(Ref<IBoardInteraction> interaction) {
    // Withdraws a registration that is still waiting, so a listener that comes and goes within one
    // frame is not added by the next OnFrame.
    Utils::RemoveFirst(m_BoardInteractionListenerToAdd, interaction);
    m_BoardInteractionListenerToRemove.push_back(interaction);
}

void BoardController::OnBoardTilePressed(TileLocation location) {
    // An entry may be null until OnFrame sweeps it out, hence the test.
    for (const Ref<IBoardInteraction>& listener : m_BoardInteractionListener)
        if (listener)
            listener->OnBoardTilePressed(location);
    PlayConfirmation();
}

void BoardController::PressNearest(const PointerEvent& touch) {
    const Ref<Camera> camera = touch.camera ? touch.camera : Camera::Main();
    if (!camera)
        return;
    // Touches and projected points are compared in screen pixels, so the radius is converted: at 2
    // pixels per canvas unit it is 110.
    float nearest = kFingertip * Screen::PixelsPerCanvasUnit();
    // A test with a side effect: success shrinks the radius to the new distance. It therefore has
    // to stand last in the conditions below, or an unlit tile could shut out a lit one further
    // away. On a tie the earlier candidate stays.
    const auto isNearer = [&](Vec3 world) {
        const float distance = glm::distance(Vec2(camera->WorldToScreen(world)), touch.position);
        return distance < nearest ? (nearest = distance, true) : false;
    };
    std::variant<std::monostate, Ref<BoardTile>, Ref<Room>> choice;
    // Both flags are needed: a tile lit by HighlightTile to show a destination is not interactable
    // and is passed over.
    for (const Ref<BoardTile>& tile : m_BoardTiles)
        if (tile->Highlight() && tile->Interactable() && isNearer(tile->WorldLocation()))
            choice = tile;
    // Rooms compete with the best tile so far, through any of their floor centres. With a tile at
    // 80 pixels and floors at 95 and 60, the floor at 60 wins and the room is chosen.
    for (const Ref<Room>& room : m_Rooms)
        if (room->Highlight() && room->Interactable())
            for (const Vec3& floor : room->FloorCentres())
                if (isNearer(floor))
                    choice = room;
    // The press waits until both loops are done, so one touch presses one object at most, and none
    // if nothing lay within the radius.
    std::visit(
        [](const auto& chosen) {
            // The empty alternative has no Press, so that call must not even be compiled for it.
            if constexpr (!std::is_same_v<std::decay_t<decltype(chosen)>, std::monostate>)
                chosen->Press();
        },
        choice);
}

void BoardController::PlayConfirmation() {
    if (m_AudioSource && m_TileSelectionConfirmedSFX)
        m_AudioSource->PlayOneShot(m_TileSelectionConfirmedSFX);
}

} // namespace KVB::Dravik::Board
