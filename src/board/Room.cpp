/*
 * Keeps a room's doors, seats and links to other rooms, and lights or selects it through an
 * optional highlight. OnCreated gathers the helpers from the objects below the room, while doors
 * are added one by one through AddDoor. Pawns take seats with Join and give them up with Leave;
 * the seat itself stores the pawn's id. Selection, touches and direct connections go through the
 * in-game board controller, whereas secret passages are held by the room.
 */
#include "board/Room.h"

#include "board/BoardController.h"
#include "board/RoomConnection.h"
#include "board/cameras/CameraLocator.h"
#include "board/highlights/IBoardHighlight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Collider.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(PawnLocator);
REGISTER_TYPE(Room);

void PawnLocator::OnCreated() {
    const Ref<Room> room = Self().FindInParents<Room>();
    if (!room) {
        // Without a room above it, a locator is valid only if it has no parent at all.
        m_Valid = !Self().Parent();
        if (!m_Valid)
            Log::Error("[PawnLocator] Locator placed outside of room hierarchy!");
        return;
    }

    // Seats of one room must be at least 0.2 apart: 0.15 fails, 0.25 passes. The locator leaves
    // itself out, as its distance to itself is 0.
    m_Valid =
        std::ranges::none_of(room->Self().FindAllInChildren<PawnLocator>(), [this](const Ref<PawnLocator>& other) {
            return other.Get() != this &&
                   glm::distance(other->WorldLocation(), WorldLocation()) < kMinimumPawnLocatorDistance;
        });
    if (!m_Valid)
        Log::Error("[PawnLocator] Locator placed to close to another locator!");
    if (const auto marker = Self().FindInChildren<MeshRenderer>())
        marker->SetEnabled(m_VisualizeRoom);
}

void PawnLocator::Describe(Fields<PawnLocator>& fields) {
    fields.Add("m_VisualizeRoom", &PawnLocator::m_VisualizeRoom);
}

void PawnLocator::Free(int pawnId) {
    // A late call for a pawn that has already left does not unseat the one that took its place.
    if (m_PawnId == pawnId)
        m_PawnId = 0;
}

void Room::Describe(Fields<Room>& fields) {
    fields.Add("m_RoomLabelLocator", &Room::m_RoomLabelLocator);
    fields.Add("m_WeaponLocator", &Room::m_WeaponLocator);
    fields.Add("m_RoomId", &Room::m_RoomId);
    fields.Add("m_DebugRoomName", &Room::m_DebugRoomName);
}

void Room::Define(int roomId, std::string name) {
    m_RoomId = roomId;
    m_DebugRoomName = std::move(name);
}

void Room::OnCreated() {
    m_Highlight = Self().FindInChildren<IBoardHighlight>();
    m_Locators = Self().FindAllInChildren<PawnLocator>();
    m_SecretPassages = Self().FindAllInChildren<SecretPassage>();
    m_CameraLocator = Self().FindInChildren<Dravik::CameraLocator>();
    // Hands over the room id, so Define has to come before this.
    if (m_Highlight)
        m_Highlight->Initialise(m_RoomId);
}

std::string Room::ToString() const {
    return fmt::format("{}({})", m_DebugRoomName, m_RoomId);
}

void Room::AddDoor(TileLocation location) {
    if (!Utils::Contains(m_Doors, location))
        m_Doors.push_back(location);
}

Ref<PawnLocator> Room::Join(int pawnId) {
    // Takes the first free seat: with occupiers 7, 0, 0, pawn 4 gets the second. Ids must be above
    // 0, as IsFree takes anything else for an empty seat. A pawn that is already seated would get
    // another seat, so it has to leave first.
    const auto seat = std::ranges::find_if(m_Locators, &PawnLocator::IsFree);
    if (seat == m_Locators.end())
        return {};
    (*seat)->Occupy(pawnId);
    return *seat;
}

void Room::Leave(int pawnId) {
    // Does nothing for a pawn without a seat here.
    if (const auto seat = std::ranges::find(m_Locators, pawnId, &PawnLocator::Occupier); seat != m_Locators.end())
        (*seat)->Free(pawnId);
}

bool Room::Highlight() const {
    return m_Highlight && m_Highlight->IsHighlighted();
}

void Room::SetHighlight(bool highlight) {
    if (m_Highlight)
        m_Highlight->Highlight(highlight, false);
}

bool Room::Selected() const {
    return m_Highlight && m_Highlight->IsSelected();
}

void Room::SetSelected(bool) {
    if (m_Highlight)
        MainController::InGameBoardController()->SelectBoardObject(m_Highlight);
}

void Room::GetConnectedRooms(std::vector<Ref<Room>>& rooms) const {
    for (const Ref<SecretPassage>& passage : m_SecretPassages)
        passage->GetConnectedRooms(rooms);
    MainController::InGameBoardController()->GetDirectConnectedRooms(rooms, m_RoomId);
}

int Room::HighlightConnectedRooms(bool interactable) {
    // Puts out the previous rooms and also empties the list, to which GetConnectedRooms only
    // appends.
    DimConnectedRooms();
    GetConnectedRooms(m_HighlightedRooms);
    for (const Ref<Room>& room : m_HighlightedRooms) {
        room->SetHighlight(true);
        room->SetInteractable(interactable);
    }
    // Counts list entries, so a room reached by both a passage and a direct connection counts as
    // 2.
    return static_cast<int>(m_HighlightedRooms.size());
}

void Room::DimConnectedRooms() {
    // The exchange empties the member before any room is touched, so a second call finds nothing
    // to dim.
    for (const Ref<Room>& room : std::exchange(m_HighlightedRooms, {})) {
        room->SetHighlight(false);
        room->SetInteractable(false);
    }
}

// For a passage, the result is the end in this room; its GetOppositePassage gives the far one.
Ref<IRoomConnection> Room::GetBestRoomConnection(const Room& room) const {
    if (const auto connections = MainController::InGameBoardController()->RoomConnections())
        if (const Ref<RoomConnection> direct = connections->GetDirectConnection(m_RoomId, room.m_RoomId))
            return direct;
    // A broken passage still lists its rooms, but has no other end to come out of.
    for (const Ref<SecretPassage>& passage : m_SecretPassages)
        if (passage->GetOppositePassage(room))
            return passage;
    return {};
}

void Room::OnPointerDown(const PointerEvent& touch) {
    MainController::InGameBoardController()->OnTouched(*this, touch);
}

void Room::Press() {
    SetSelected(true);
    // The listener is told even if the room has no highlight and so was not selected.
    if (m_Callbacks)
        m_Callbacks->OnRoomPressed(m_RoomId);
}

std::vector<Vec3> Room::FloorCentres() const {
    std::vector<Vec3> centres;
    for (const Ref<BoxCollider>& cell : Self().FindAllInChildren<BoxCollider>())
        if (&cell->Self() == &Self())
            centres.push_back(Self().ToWorld(cell->centre));
    return centres;
}

std::vector<int> RoomExtensions::GetCardIds(std::span<const Ref<Room>> rooms) {
    std::vector<int> ids;
    // One id per entry in the same order, with repeats kept: rooms 3, 5, 3 give 3, 5, 3.
    std::ranges::transform(rooms, std::back_inserter(ids), &Room::CardId);
    return ids;
}

} // namespace KVB::Dravik::Board
