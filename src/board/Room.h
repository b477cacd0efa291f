#pragma once

#include "board/TileLocation.h"
#include "engine/widgets/Pointer.h"
#include "kit/Kit.h"

namespace KVB::Dravik {
class CameraLocator;
}

namespace KVB::Dravik::Board {

class IBoardHighlight;
class IRoomConnection;
class SecretPassage;

class IRoomInteraction {
public:
    virtual void OnRoomPressed(int roomId) = 0;

protected:
    ~IRoomInteraction() = default;
};

/// A seat for one pawn, somewhere below a room.
class PawnLocator final : public Component {
public:
    static constexpr float kMinimumPawnLocatorDistance = 0.2f;

    static void Describe(Fields<PawnLocator>& fields);

    bool IsFree() const { return m_PawnId <= 0; }
    int Occupier() const { return m_PawnId; }
    void Occupy(int pawnId) { m_PawnId = pawnId; }
    /// Only if that pawn has the seat.
    void Free(int pawnId);
    Vec3 WorldLocation() const { return Self().Position(); }
    bool IsValid() const { return m_Valid; }

private:
    void OnCreated() override;

    int m_PawnId = 0;
    bool m_VisualizeRoom = false;
    bool m_Valid = true;
};

/// Only the doors of a room are tiles. Within, pawns have seats.
class Room final : public Component, public IPressHandler {
public:
    static void Describe(Fields<Room>& fields);

    /// For a room that is made by code, before its object is first active.
    void Define(int roomId, std::string name);

    /// A room's id is that of its card.
    int RoomId() const { return m_RoomId; }
    int CardId() const { return m_RoomId; }
    /// "Name(id)".
    std::string ToString() const;

    /// Complete once the door tiles have had their first frame.
    const std::vector<TileLocation>& Doors() const { return m_Doors; }
    void AddDoor(TileLocation location);

    /// Seats the pawn; none when the room is full.
    Ref<PawnLocator> Join(int pawnId);
    void Leave(int pawnId);

    bool Highlight() const;
    void SetHighlight(bool highlight);
    bool Selected() const;
    /// Makes the room the board's selected object, whatever the value.
    void SetSelected(bool selected);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    void SetInteractionListener(Ref<IRoomInteraction> listener) { m_Callbacks = listener; }
    /// As a touch on a lit, interactable room does: selects it and tells its listener.
    void Press();
    /// Where its floor and its doors take touches, in the world.
    std::vector<Vec3> FloorCentres() const;

    Ref<Object> RoomLabelLocator() const { return m_RoomLabelLocator; }
    Ref<Object> WeaponLocator() const { return m_WeaponLocator; }
    Ref<Dravik::CameraLocator> CameraLocator() const { return m_CameraLocator; }

    bool HasSecretPassage() const { return !m_SecretPassages.empty(); }
    /// Appends the rooms behind its passages, then those behind its direct connections; one may come twice.
    void GetConnectedRooms(std::vector<Ref<Room>>& rooms) const;
    /// Returns how many were lit.
    int HighlightConnectedRooms(bool interactable);
    void DimConnectedRooms();
    /// A direct connection before a passage; none where there is neither.
    Ref<IRoomConnection> GetBestRoomConnection(const Room& room) const;

private:
    void OnCreated() override;
    void OnPointerDown(const PointerEvent&) override;

    Ref<Object> m_RoomLabelLocator;
    Ref<Object> m_WeaponLocator;
    int m_RoomId = 0;
    std::string m_DebugRoomName;

    Ref<IBoardHighlight> m_Highlight;
    std::vector<Ref<PawnLocator>> m_Locators;
    std::vector<Ref<SecretPassage>> m_SecretPassages;
    Ref<Dravik::CameraLocator> m_CameraLocator;
    std::vector<TileLocation> m_Doors;
    Ref<IRoomInteraction> m_Callbacks;
    bool m_Interactable = false;
    std::vector<Ref<Room>> m_HighlightedRooms;
};

namespace RoomExtensions {
std::vector<int> GetCardIds(std::span<const Ref<Room>> rooms);
}

} // namespace KVB::Dravik::Board
