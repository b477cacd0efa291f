#pragma once

#include "board/Room.h"

namespace KVB::Dravik::Board {

class BoardTile;

/// What a tile does when it is lit, chosen or stepped on.
class ITileLogic : public Component {
public:
    /// False makes the tile invalid.
    virtual bool Initialise(BoardTile& tile) = 0;
    virtual void SetHighlight(bool highlight) = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void OnPawnEntered(int pawnId) = 0;
};

class NullTileLogic final : public ITileLogic {
public:
    bool Initialise(BoardTile&) override { return true; }
    void SetHighlight(bool) override {}
    void SetSelected(bool) override {}
    void SetInteractable(bool) override {}
    void OnPawnEntered(int) override {}
};

/// Makes a tile a door: it lights its room with it, takes pawns in, and stands for the room when that is tapped.
class RoomTileLogic final : public ITileLogic, public IRoomInteraction {
public:
    bool Initialise(BoardTile& tile) override;
    void SetHighlight(bool highlight) override { m_Room->SetHighlight(highlight); }
    void SetSelected(bool selected) override { m_Room->SetSelected(selected); }
    void SetInteractable(bool interactable) override { m_Room->SetInteractable(interactable); }
    void OnPawnEntered(int pawnId) override;
    void OnRoomPressed(int roomId) override;

private:
    Ref<BoardTile> m_Owner;
    Ref<Room> m_Room;
};

} // namespace KVB::Dravik::Board
