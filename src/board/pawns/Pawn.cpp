/*
 * Keeps track of where a pawn is and starts its moves. A move claims its goal first: the pawn
 * gives up its old tile or seat and holds the new one before it has travelled, so m_CurrentTile
 * and m_Room name the destination while the world position lags behind. MoveTo chooses between a
 * walk, a shortcut between rooms and a direct placement, then sets the movement state that OnFrame
 * advances. Changes of place go through LeaveCurrentLocation, which keeps occupied tiles and seats
 * in balance.
 */
#include "board/pawns/Pawn.h"

#include "board/BoardController.h"
#include "board/RoomConnection.h"
#include "board/pawns/TokenOutliner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "kit/EventManager.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(Pawn);

void Pawn::Describe(Fields<Pawn>& fields) {
    fields.Add("m_HopSFX", &Pawn::m_HopSFX);
    fields.Add("m_SlideSFX", &Pawn::m_SlideSFX);
    fields.Operation("OnSecretPassageEnteredInAnimation", &Pawn::OnSecretPassageEnteredInAnimation);
    fields.Operation("OnSecretPassageExitedInAnimation", &Pawn::OnSecretPassageExitedInAnimation);
    fields.Operation("OnStaircaseAscendedAnimation", &Pawn::OnStaircaseAscendedAnimation);
}

BoardController& Pawn::Board() {
    return *MainController::InGameBoardController();
}

void Pawn::OnCreated() {
    m_Animator = Self().Get<Animator>();
    m_AudioSource = Self().Get<AudioSource>();
    m_TokenOutliner = Self().Get<TokenOutliner>();
}

void Pawn::OnEnabled() {
    Bus().RegisterListener("OnHopStarted", {this, &Pawn::OnHopStartedComplete});
    Bus().RegisterListener("OnHopComplete", {this, &Pawn::OnHopComplete});
    Highlight(false);
}

// Each name and handler must match a registration in OnEnabled.
void Pawn::OnDisabled() {
    Bus().UnregisterListener("OnHopStarted", {this, &Pawn::OnHopStartedComplete});
    Bus().UnregisterListener("OnHopComplete", {this, &Pawn::OnHopComplete});
}

void Pawn::Initialise(Ref<BoardTile> tile, int pawnId) {
    m_PawnId = pawnId;
    // The state begins as Undefined, which counts as moving. Going idle first settles that even if
    // SetTile turns down a null tile.
    GotoIdle();
    SetTile(tile);
}

void Pawn::SetLocation(LocationType location) {
    m_LocationType = location;
    UpdatePawnHighlight();
}

void Pawn::Highlight(bool bHighlight) {
    m_IsHighlighted = bHighlight;
    UpdatePawnHighlight();
}

void Pawn::UpdatePawnHighlight() {
    const bool isOnBoard = m_LocationType == LocationType::OnGrid || m_LocationType == LocationType::InRoom;
    // The climb is tested separately because EnterMainStairCase reports OnGrid while the pawn is
    // still on the stairs.
    if (m_IsHighlighted && !m_IsAscendingStaircase && isOnBoard)
        m_TokenOutliner->Outline();
    else
        m_TokenOutliner->RemoveOutline();
}

// Worked out from the world position, so during a walk it gives the place being passed and not the
// reserved last tile.
TileLocation Pawn::GridLocation() const {
    return TileLocationOf(WorldLocation());
}

std::vector<TileLocation> Pawn::GetAccessToGridLocations() const {
    switch (m_LocationType) {
    case LocationType::InRoom: return m_Room->Doors();
    case LocationType::OnGrid: return {GridLocation()};
    default: return {};
    }
}

void Pawn::MoveTo(TileLocation targetLocation) {
    // An earlier move may still have triggers pending or be holding the pawn; both are dropped
    // before a new move is chosen.
    ResetTriggers();
    const Ref<BoardTile> tile = Board().GetBoardTile(targetLocation);
    if (!tile)
        return Log::Error("[Pawn {}] Tried to move to unavailable tile {}.", m_PawnId, targetLocation.ToString());
    if (m_LocationType == LocationType::Nirvana)
        return SetTile(tile);
    if (m_LocationType != LocationType::InRoom)
        return MoveOnGridTo(tile);

    const Ref<Room> room = Board().GetRoomOfTile(tile);
    if (room == m_Room)
        return;
    // A connection is taken whenever the room offers one, without comparing it with the walk from
    // door to door.
    if (const Ref<IRoomConnection> shortcut = room ? m_Room->GetBestRoomConnection(*room) : nullptr)
        MoveFromRoomToRoom(room, shortcut);
    else
        LeaveRoomAndMoveTo(tile);
}

void Pawn::MoveOnGridTo(Ref<BoardTile> tile) {
    WalkOrJumpTo(tile, std::array{GridLocation()}, MovementState::MovingOnGrid);
}

void Pawn::LeaveRoomAndMoveTo(Ref<BoardTile> tile) {
    WalkOrJumpTo(tile, m_Room->Doors(), MovementState::ExitingRoomToGrid);
}

// For a tile inside a room the path may end at any of the room's doors, otherwise at the tile
// itself. The state goes in after FollowPath, which sets MovingOnGrid and would overwrite
// ExitingRoomToGrid.
void Pawn::WalkOrJumpTo(Ref<BoardTile> tile, std::span<const TileLocation> starts, MovementState state) {
    const Ref<Room> room = Board().GetRoomOfTile(tile);
    Path path = Board().Navigator().GetShortestPath(starts, room ? room->Doors() : std::vector{tile->Location()});
    if (!path.empty()) {
        FollowPath(std::move(path));
        m_MoveState = state;
        return;
    }

    // SetTile gives up the old seat first, so a locator found afterwards belongs to a room entered
    // through this tile.
    SetTile(tile);
    Log::Error("[Pawn {}] Tried to move to tile {}. But no path was found.", m_PawnId, tile->Location().ToString());
    // A door has just sent the pawn on to a seat, which it will not walk to now.
    if (m_RoomPawnLocator)
        SetWorldLocation(m_RoomPawnLocator->WorldLocation());
    GotoIdle();
}

// The path must have at least one tile, as at(0) throws otherwise. Leaving comes before the path
// is stored because LeaveGrid clears m_Path.
void Pawn::FollowPath(Path path) {
    LeaveCurrentLocation();
    m_Path = std::move(path);
    m_CurrentPathNode = 0;
    m_bCanMove = true;
    PrepareHopTo(m_Path.at(0)->WorldLocation());
    StandOn(m_Path.back());
    m_MoveState = MovementState::MovingOnGrid;
}

// On a walk from one room to another, the first door reached turns ExitingRoomToGrid into
// MovingOnGrid, so the next door lets the pawn in.
void Pawn::OnDoorTriggered(Ref<Room> room) {
    if (m_MoveState == MovementState::ExitingRoomToGrid)
        OnRoomExited(room);
    else
        MoveTo(room);
}

void Pawn::OnRoomExited(Ref<Room>) {
    if (m_MoveState != MovementState::ExitingRoomToGrid)
        return;
    m_Room = nullptr;
    m_MoveState = MovementState::MovingOnGrid;
}

void Pawn::MoveTo(Ref<Room> room) {
    if (!room)
        return Log::Error("[Pawn {}] Invalid room to move to. Room is not defined!", m_PawnId);
    if (room == m_Room)
        return;
    // The seat is claimed before the old place is given up, so a pawn refused by a full room keeps
    // its tile or seat.
    const Ref<PawnLocator> seat = room->Join(m_PawnId);
    if (!seat)
        return Log::Error("[Pawn {}] Invalid room to move to. Room {} has no free space left!", m_PawnId,
                          room->ToString());

    // Must be read before TakeSeat, which sets the location to InRoom. A pawn coming from another
    // room is placed on its seat without a hop.
    const bool walksIn = m_LocationType != LocationType::InRoom;
    TakeSeat(room, seat);
    if (walksIn)
        return HopToSeat();
    SetWorldLocation(seat->WorldLocation());
    GotoIdle();
}

void Pawn::MoveFromRoomToRoom(Ref<Room> room, Ref<IRoomConnection> connection) {
    if (const auto direct = connection.As<RoomConnection>())
        UseRoomToRoomConnection(room, direct);
    else if (const auto passage = connection.As<SecretPassage>())
        UseSecretPassage(room, passage);
    else
        throw std::invalid_argument("[Pawn] Unsupported IRoomConnection to move to!");
}

void Pawn::UseSecretPassage(Ref<Room> nextRoom, Ref<SecretPassage> passage) {
    const Ref<PawnLocator> seat = nextRoom->Join(m_PawnId);
    if (!seat)
        throw InvalidScriptException("[Pawn] Failed to use secret passage! No free locator found in connected room.");
    // TakeSeat goes first because leaving the old room clears m_UsingSecretPassage. From here on
    // m_Room is the destination, which UpdateTravelToOtherPassage uses to find the exit.
    TakeSeat(nextRoom, seat);
    m_UsingSecretPassage = passage;
    // The way to the passage is not prepared by PrepareHopTo, so the speed left by the last hop
    // has to be replaced here.
    m_Speed = kWalkingSpeed;
    m_MoveState = MovementState::GotoSecretPassage;
}

void Pawn::UseRoomToRoomConnection(Ref<Room> nextRoom, Ref<RoomConnection> connection) {
    const Ref<PawnLocator> seat = nextRoom->Join(m_PawnId);
    if (!seat)
        throw InvalidScriptException(
            "[Pawn] Failed to use room to room connection! No free locator found in neighbour room.");
    // As with a passage, the connection is stored after TakeSeat, since LeaveRoom would clear it.
    TakeSeat(nextRoom, seat);
    m_UsingRoomConnection = connection;
    PrepareHopTo(connection->Self().Position());
    m_MoveState = MovementState::ExitingRoomToRoomConnection;
}

void Pawn::EnterMainStairCase() {
    if (m_LocationType != LocationType::Staircase)
        return;
    // Raised before SetLocation, whose highlight update would otherwise outline the pawn during
    // the climb.
    m_IsAscendingStaircase = true;
    m_Animator->SetTrigger("AscendStairs");
    m_Animator->SetBool("AscendStairsStart", false);
    SetLocation(LocationType::OnGrid);
}

// Also called by ResetTriggers when a new move cuts the climb short, so the flag cannot stay
// raised.
void Pawn::OnStaircaseAscendedAnimation() {
    m_IsAscendingStaircase = false;
    UpdatePawnHighlight();
}

void Pawn::SetTile(Ref<BoardTile> tile) {
    if (!tile)
        return Log::Error("[Pawn] Invalid tile to go to. NULL!");
    // Leaving comes before the animator flags are set: LeaveStaircase writes the same two flags
    // and would undo them for a pawn put on a staircase again.
    LeaveCurrentLocation();

    const bool isStaircase = tile->Type() == TileType::Staircase;
    m_Animator->SetBool("AscendStairsStart", isStaircase);
    m_Animator->SetBool("OnBoard", !isStaircase);
    if (!isStaircase) {
        StandOn(tile);
    } else {
        m_CurrentTile = tile;
        SetLocation(LocationType::Staircase);
        Self().SetRotation(tile->Self().Rotation());
    }
    SetWorldLocation(tile->WorldLocation());
    GotoIdle();
    // Comes last because entering a door tile can send the pawn on to a seat; going idle after
    // that would cancel the hop.
    tile->OnPawnEntered(m_PawnId);
}

void Pawn::TeleportTo(TileLocation tileLocation) {
    // Frees the pawn's own tile before the test for occupation, so that it does not block itself.
    // If the test throws, the pawn is idle in Nirvana. Unlike SetTile, a teleport does not report
    // the pawn as entering the tile.
    LeaveCurrentLocation();
    GotoIdle();
    const Ref<BoardTile> tile = Board().GetBoardTile(tileLocation);
    if (!tile || tile->IsOccupied())
        throw std::logic_error("[Pawn] System tried to move a pawn to a tile position, but no free tile space!");
    StandOn(tile);
    SetWorldLocation(tile->WorldLocation());
}

void Pawn::TeleportToRoom(Ref<Room> room) {
    if (room == m_Room)
        return;
    const Ref<PawnLocator> seat = room->Join(m_PawnId);
    if (!seat)
        throw std::logic_error(
            "[Pawn] System tried to teleport a pawn into a room, but no free locator is available anymore!");
    TakeSeat(room, seat);
    GotoIdle();
    SetWorldLocation(seat->WorldLocation());
}

void Pawn::StandOn(Ref<BoardTile> tile) {
    m_CurrentTile = tile;
    // Staircase tiles are not occupied, so several pawns can share one.
    if (tile->Type() != TileType::Staircase)
        tile->Occupy(m_PawnId);
    SetLocation(LocationType::OnGrid);
}

// The caller must already have joined the room. The old place is left before the fields change, or
// LeaveRoom would give up the new seat instead of the old one.
void Pawn::TakeSeat(Ref<Room> room, Ref<PawnLocator> seat) {
    LeaveCurrentLocation();
    m_Room = room;
    m_RoomPawnLocator = seat;
    SetLocation(LocationType::InRoom);
}

void Pawn::LeaveGrid() {
    if (m_LocationType != LocationType::OnGrid)
        return;
    m_Path.clear();
    // Relies on a current tile whenever the location is OnGrid, so setting that location alone is
    // not enough. StandOn stores the tile first.
    std::exchange(m_CurrentTile, nullptr)->Free();
    SetLocation(LocationType::Nirvana);
}

void Pawn::LeaveRoom() {
    if (m_LocationType != LocationType::InRoom)
        return;
    std::exchange(m_Room, nullptr)->Leave(m_PawnId);
    m_RoomPawnLocator = nullptr;
    m_UsingSecretPassage = nullptr;
    m_UsingRoomConnection = nullptr;
    SetLocation(LocationType::Nirvana);
}

void Pawn::LeaveStaircase() {
    if (m_LocationType != LocationType::Staircase)
        return;
    m_Animator->SetBool("AscendStairsStart", false);
    m_Animator->SetBool("OnBoard", true);
    SetLocation(LocationType::Nirvana);
}

// Each step returns unless the location is its own, and the one that applies sets Nirvana, so the
// steps after it do nothing.
void Pawn::LeaveCurrentLocation() {
    LeaveGrid();
    LeaveRoom();
    LeaveStaircase();
}

} // namespace KVB::Dravik::Board
