/*
 * Creates pawns from templates, keeps them in a list and passes orders on to them. Orders for a
 * player go from the player's character id to the pawn with the same id: a player whose character
 * is 5 moves pawn 5. Most lookups answer an unknown id with an empty result, while
 * TeleportPawnToRoom throws.
 */
#include "board/pawns/PawnController.h"

#include "game/Player.h"
#include "game/PlayerController.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(PawnController);

void PawnController::Describe(Fields<PawnController>& fields) {
    fields.Add("m_PawnToSpawn", &PawnController::m_PawnToSpawn);
}

Ref<Pawn> PawnController::CreatePawn(Ref<BoardTile> tile, int pawnId, int pawnType) {
    if (m_PawnToSpawn.empty()) {
        Log::Error("[PawnController] No pawn template is set!");
        return {};
    }
    // The type is an index into the templates: with three of them 0 to 2 are valid, and -1 or 3 is
    // refused.
    if (pawnType < 0 || pawnType >= std::ssize(m_PawnToSpawn)) {
        Log::Error("[PawnController] Invalid pawn type!");
        return {};
    }
    const Ref<Pawn> pawn = Clone(m_PawnToSpawn[pawnType], &Self());
    // Listed before Initialise, which can report the pawn as entering its tile, so that a lookup
    // by id made during that call finds it.
    m_Pawns.push_back(pawn);
    pawn->Initialise(tile, pawnId);
    return pawn;
}

void PawnController::Clear() {
    // The list is emptied before the pawns are taken down, so lookups made meanwhile no longer
    // find them. LeaveRoom gives back a seat and does nothing for a pawn outside a room.
    for (const Ref<Pawn>& pawn : std::exchange(m_Pawns, {})) {
        pawn->LeaveRoom();
        pawn->GotoIdle();
        pawn->Self().Destroy();
    }
}

Ref<Pawn> PawnController::GetPawnById(int pawnId) const {
    const auto found = std::ranges::find(m_Pawns, pawnId, &Pawn::PawnId);
    return found == m_Pawns.end() ? nullptr : *found;
}

Ref<Pawn> PawnController::GetPawnOfPlayer(int playerId) const {
    const auto player = MainController::Players()->GetPlayerById(playerId);
    if (!player) {
        Log::Error("[PawnController] No player with id [{}] found to get pawn from!", playerId);
        return {};
    }
    // Ids of zero and below mean that the player has no character.
    if (player->CharacterId() <= 0) {
        Log::Error("[PawnController] Player [{}] controls invalid pawn of id [{}]", playerId, player->CharacterId());
        return {};
    }
    return GetPawnById(player->CharacterId());
}

int PawnController::GetPawnIdOfPlayer(int playerId) const {
    const Ref<Pawn> pawn = GetPawnOfPlayer(playerId);
    return pawn ? pawn->PawnId() : -1;
}

TileLocation PawnController::LocatePawnByPlayer(int playerId) const {
    const Ref<Pawn> pawn = GetPawnOfPlayer(playerId);
    return pawn ? pawn->GridLocation() : TileLocation();
}

bool PawnController::IsPawnMoving(int pawnId) const {
    const Ref<Pawn> pawn = GetPawnById(pawnId);
    return pawn && pawn->IsMoving();
}

void PawnController::MovePawnOfPlayer(int playerId, TileLocation location) {
    if (const Ref<Pawn> pawn = GetPawnOfPlayer(playerId))
        pawn->MoveTo(location);
}

void PawnController::TeleportPawnToRoom(int pawnId, Ref<Room> room) {
    const Ref<Pawn> pawn = GetPawnById(pawnId);
    if (!pawn)
        throw std::invalid_argument(fmt::format("[PawnController] Cannot get pawn by provided pawnId {}", pawnId));
    pawn->TeleportToRoom(room);
}

void PawnController::PawnEnteredDoorToRoom(int pawnId, Ref<Room> room) {
    if (const Ref<Pawn> pawn = GetPawnById(pawnId))
        pawn->OnDoorTriggered(room);
}

} // namespace KVB::Dravik::Board
