#pragma once

#include "board/pawns/Pawn.h"

namespace KVB::Dravik::Board {

/// Makes the pawns of a match and finds them by their id or their player.
class PawnController final : public Component {
public:
    static void Describe(Fields<PawnController>& fields);

    /// None, with an error in the log, for a type without a template.
    Ref<Pawn> CreatePawn(Ref<BoardTile> tile, int pawnId, int pawnType);
    void Clear();
    void Reset() {}

    Ref<Pawn> GetPawnById(int pawnId) const;
    Ref<Pawn> GetPawnOfPlayer(int playerId) const;
    /// -1 for a player without a pawn.
    int GetPawnIdOfPlayer(int playerId) const;
    /// (0, 0) for a player without a pawn.
    TileLocation LocatePawnByPlayer(int playerId) const;
    bool IsPawnMoving(int pawnId) const;

    void MovePawnOfPlayer(int playerId, TileLocation location);
    void TeleportPawnToRoom(int pawnId, Ref<Room> room);
    void PawnEnteredDoorToRoom(int pawnId, Ref<Room> room);

private:
    /// By pawn type.
    std::vector<Ref<Pawn>> m_PawnToSpawn;
    std::vector<Ref<Pawn>> m_Pawns;
};

} // namespace KVB::Dravik::Board
