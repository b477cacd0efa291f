/*
 * Resolves the room ids that passages and direct connections are given into objects of the scene,
 * and answers which rooms they join. A secret passage links to the passages in its target rooms,
 * and one bad link breaks the whole passage. A direct connection is a symmetric pair of ids, and
 * its controller searches the connections found below it. The lookups are done once in OnCreated,
 * so ids must be set before then.
 */
#include "board/RoomConnection.h"

#include "board/Room.h"
#include "kit/Extensions.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(SecretPassage);
REGISTER_TYPE(RoomConnection);
REGISTER_TYPE(RoomConnectionController);

void SecretPassage::Describe(Fields<SecretPassage>& fields) {
    fields.Add("m_PassageToRooms", &SecretPassage::m_PassageToRooms);
    fields.Add("m_OnPawnBelow", &SecretPassage::m_OnPawnBelow);
    fields.Add("m_OnPawnOut", &SecretPassage::m_OnPawnOut);
}

void SecretPassage::OnCreated() {
    m_Valid = true;
    m_RoomOfPassage = Self().FindInParents<Room>();
    if (!m_RoomOfPassage)
        return Invalidate("Secret passage needs to be placed inside of a room hierarchy!");

    for (const Ref<Room>& room : Scenes::FindAll<Room>())
        if (IsPassageToRoom(room->RoomId()))
            LinkTo(*room);
    if (m_LinkedPassageToRooms.empty())
        Invalidate("Secret passage needs to have at least one valid connected room!");
    // One failure drops the good links too: if a passage leads to rooms 3 and 5 and room 5 has no
    // passage, it does not lead to 3 either.
    if (!m_Valid)
        m_LinkedPassageToRooms.clear();
}

void SecretPassage::LinkTo(Room& room) {
    if (&room == m_RoomOfPassage.Get())
        Invalidate("Secret passage must not link to it's own room!");
    else if (const auto otherEnd = room.Self().FindInChildren<SecretPassage>())
        m_LinkedPassageToRooms.push_back(otherEnd);
    else
        Invalidate(fmt::format("Missing secret passage in the room {}!", room.RoomId()));
}

void SecretPassage::Invalidate(std::string_view problem) {
    m_Valid = false;
    Log::Error("[SecretPassage] {}", problem);
}

bool SecretPassage::IsPassageToRoom(int roomId) const {
    return Utils::Contains(m_PassageToRooms, roomId);
}

void SecretPassage::GetConnectedRooms(std::vector<Ref<Room>>& rooms) const {
    for (const Ref<SecretPassage>& otherEnd : m_LinkedPassageToRooms)
        rooms.push_back(otherEnd->m_RoomOfPassage);
}

Ref<SecretPassage> SecretPassage::GetOppositePassage(const Room& room) const {
    for (const Ref<SecretPassage>& otherEnd : m_LinkedPassageToRooms)
        if (otherEnd->m_RoomOfPassage.Get() == &room)
            return otherEnd;
    return {};
}

void RoomConnection::Describe(Fields<RoomConnection>& fields) {
    fields.Add("m_RoomA", &RoomConnection::m_RoomA);
    fields.Add("m_RoomB", &RoomConnection::m_RoomB);
}

void RoomConnection::Define(int roomA, int roomB) {
    m_RoomA = roomA;
    m_RoomB = roomB;
}

void RoomConnection::OnCreated() {
    for (const Ref<Room>& room : Scenes::FindAll<Room>()) {
        // Two separate tests, so an id without a room leaves just its own side empty.
        if (room->RoomId() == m_RoomA)
            m_RoomALinked = room;
        if (room->RoomId() == m_RoomB)
            m_RoomBLinked = room;
    }
}

int RoomConnection::GetOppositeRoom(int roomId) const {
    // Goes by the ids alone, whether or not the rooms were found. For a connection of 2 and 6,
    // room 2 gives 6, 6 gives 2 and 4 gives -1.
    if (roomId == m_RoomA)
        return m_RoomB;
    return roomId == m_RoomB ? m_RoomA : -1;
}

void RoomConnectionController::OnCreated() {
    m_Connections = Self().FindAllInChildren<RoomConnection>();
}

void RoomConnectionController::GetConnectionsToRoom(std::vector<Ref<RoomConnection>>& connections, int roomId) const {
    for (const Ref<RoomConnection>& connection : m_Connections)
        if (connection->RoomA() == roomId || connection->RoomB() == roomId)
            connections.push_back(connection);
}

Ref<RoomConnection> RoomConnectionController::GetDirectConnection(int roomId1, int roomId2) const {
    for (const Ref<RoomConnection>& connection : m_Connections)
        if (std::minmax({connection->RoomA(), connection->RoomB()}) == std::minmax({roomId1, roomId2}))
            return connection;
    return {};
}

} // namespace KVB::Dravik::Board
