#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::Board {

class Room;

enum class RoomConnectionType { None, SecretPassage, DirectConnection };

/// A way from room to room that does not cross the grid.
class IRoomConnection {
public:
    virtual RoomConnectionType GetConnectionType() const = 0;

protected:
    ~IRoomConnection() = default;
};

/// One end of a passage, somewhere below a room. A broken one logs why and leads nowhere.
class SecretPassage final : public Component, public IRoomConnection {
public:
    static void Describe(Fields<SecretPassage>& fields);

    /// For a passage that is made by code, before its object is first active.
    void LeadTo(int roomId) { m_PassageToRooms.push_back(roomId); }

    RoomConnectionType GetConnectionType() const override { return RoomConnectionType::SecretPassage; }
    bool IsPassageToRoom(int roomId) const;
    bool IsConnected(int roomId) const { return IsPassageToRoom(roomId); }
    void GetConnectedRooms(std::vector<Ref<Room>>& rooms) const;
    /// Where a pawn that goes down here comes up in that room.
    Ref<SecretPassage> GetOppositePassage(const Room& room) const;
    Vec3 DebugWorldLocation() const { return Self().Position(); }

    /// A pawn has gone down here.
    Signal<> m_OnPawnBelow;
    /// The pawn that went down here has come out at another end.
    Signal<> m_OnPawnOut;

private:
    void OnCreated() override;
    void LinkTo(Room& room);
    void Invalidate(std::string_view problem);

    std::vector<int> m_PassageToRooms;
    Ref<Room> m_RoomOfPassage;
    std::vector<Ref<SecretPassage>> m_LinkedPassageToRooms;
    bool m_Valid = false;
};

/// An opening in the wall between two rooms, where its object stands.
class RoomConnection final : public Component, public IRoomConnection {
public:
    static void Describe(Fields<RoomConnection>& fields);

    /// For a connection that is made by code, before its object is first active.
    void Define(int roomA, int roomB);

    RoomConnectionType GetConnectionType() const override { return RoomConnectionType::DirectConnection; }
    int RoomA() const { return m_RoomA; }
    int RoomB() const { return m_RoomB; }
    /// -1 for a room at neither end.
    int GetOppositeRoom(int roomId) const;
    /// Whether both rooms exist.
    bool IsValid() const { return m_RoomALinked && m_RoomBLinked; }

private:
    void OnCreated() override;

    int m_RoomA = 0;
    int m_RoomB = 0;
    Ref<Room> m_RoomALinked;
    Ref<Room> m_RoomBLinked;
};

/// Knows the direct connections below it.
class RoomConnectionController final : public Component {
public:
    void GetConnectionsToRoom(std::vector<Ref<RoomConnection>>& connections, int roomId) const;
    Ref<RoomConnection> GetDirectConnection(int roomId1, int roomId2) const;

private:
    void OnCreated() override;

    std::vector<Ref<RoomConnection>> m_Connections;
};

} // namespace KVB::Dravik::Board
