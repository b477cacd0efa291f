/*
 * Carries an accusation from the choice of cards to the verdict. SelectAccusationNode writes the
 * three card ids to the game store, and RevealAccusationNode reads them back through Accused,
 * compares them with the murder envelope and records a winner or another loser. The two nodes
 * share nothing but the store keys, so selection has to be applied before the reveal.
 */
#include "game/rules/AccusationNodes.h"

#include "kit/Exceptions.h"
#include "kit/Extensions.h"
#include "shell/GameDatabase.h"

namespace KVB::Dravik::Rules {
namespace {

// Both configurations use these three keys: the selecting node's output is the revealing node's
// input, so the names must stay the same on both sides.
constexpr const char* kRoomKey = "Accuse-Room";
constexpr const char* kSuspectKey = "Accuse-Suspect";
constexpr const char* kWeaponKey = "Accuse-Weapon";

bool NamesOneCardOfEachKind(const GameDatabase& data, const SelectAccusationMove& move) {
    // Each id is tested against its own kind, so a valid weapon id in the room's place is refused.
    return data.IsRoom(move.roomId) && data.IsWeapon(move.weaponId) && data.IsCharacter(move.suspectId);
}

} // namespace

SelectAccusationConfig SelectAccusationConfig::DravikClassic() {
    return {kRoomKey, kSuspectKey, kWeaponKey};
}

RevealAccusationConfig RevealAccusationConfig::DravikClassic() {
    return {kRoomKey, kSuspectKey, kWeaponKey, "WinningPlayer", "LostPlayerIds"};
}

ActionInstruction SelectAccusationNode::GetActionInstructionData(int /*playerId*/) const {
    return SelectAccusationCardsInstruction{};
}

bool SelectAccusationNode::IsMoveLegal(int /*playerId*/, const SelectAccusationMove& move) const {
    // A cancelling move is legal whatever its card ids hold, since they are not looked at.
    return move.isCancleAccusation || NamesOneCardOfEachKind(GameData(), move);
}

bool SelectAccusationNode::ApplyMove(int /*playerId*/, const SelectAccusationMove& move) {
    // Backing out counts as an applied move, hence true. It writes no cards, so the store keeps
    // whatever ids it held before.
    if (move.isCancleAccusation) {
        MarkActionAbortedByPlayer();
        return true;
    }
    GameData().SetInt(m_Config.OutRoomDataKey, move.roomId);
    GameData().SetInt(m_Config.OutSuspectDataKey, move.suspectId);
    GameData().SetInt(m_Config.OutWeaponDataKey, move.weaponId);
    return true;
}

bool RevealAccusationNode::DoesEnvelopeContainCards(std::span<const int> envelope, int room, int suspect, int weapon) {
    return Utils::Contains(envelope, room) && Utils::Contains(envelope, suspect) && Utils::Contains(envelope, weapon);
}

ActionInstruction RevealAccusationNode::GetActionInstructionData(int /*playerId*/) const {
    const SelectAccusationMove accused = Accused();
    const int room = accused.roomId, suspect = accused.suspectId, weapon = accused.weaponId;
    // Catches only repeated ids, such as 5, 5 and 9. Whether each id is of the right kind is
    // tested in IsMoveLegal.
    if (room == suspect || room == weapon || suspect == weapon)
        throw InvalidScriptException("[RevealAccusationNode] Invalid room, character and/or weapon card id!");
    const std::vector<int> envelope = GameData().GetMurderEnvelope();
    // Reports each card separately, whereas ApplyMove asks for all three. With 2, 9 and 15 in the
    // envelope, accusing 2, 9 and 14 gives true, true, false and loses.
    return RevealAccusationInstruction{
        room,
        suspect,
        weapon,
        {Utils::Contains(envelope, room), Utils::Contains(envelope, suspect), Utils::Contains(envelope, weapon)}};
}

bool RevealAccusationNode::IsMoveLegal(int /*playerId*/, const NoMove& /*move*/) const {
    // The ids come from the store and not from the move, so a wrong one means a broken sequence of
    // steps. That is why it throws instead of returning false.
    if (!NamesOneCardOfEachKind(GameData(), Accused()))
        throw InvalidScriptException("[RevealAccusationNode] Game Database is wrong for reveal accusation! "
                                     "There has to be a room, suspect and weapon card specified.");
    return true;
}

bool RevealAccusationNode::ApplyMove(int playerId, const NoMove& /*move*/) {
    GameDatabase& data = GameData();
    const SelectAccusationMove accused = Accused();
    if (DoesEnvelopeContainCards(data.GetMurderEnvelope(), accused.roomId, accused.suspectId, accused.weaponId)) {
        data.SetInt(m_Config.OutWinningPlayerDataKey, playerId);
        return true;
    }
    // 0 records that nobody has won, which relies on player ids other than 0.
    data.SetInt(m_Config.OutWinningPlayerDataKey, 0);
    // Read, extended and written back, so earlier losers are kept: 2 followed by a wrong
    // accusation from player 3 becomes 2, 3.
    std::vector<int> losers = data.GetAsIntArray(m_Config.OutLostPlayerIdsDataKey);
    losers.push_back(playerId);
    data.SetIntArray(m_Config.OutLostPlayerIdsDataKey, std::move(losers));
    return true;
}

SelectAccusationMove RevealAccusationNode::Accused() const {
    const GameDatabase& data = GameData();
    // Filled by position as room, suspect, weapon, which has to match the order of the members of
    // SelectAccusationMove.
    return {data.GetAsInt(m_Config.InRoomDataKey), data.GetAsInt(m_Config.InSuspectDataKey),
            data.GetAsInt(m_Config.InWeaponDataKey)};
}

} // namespace KVB::Dravik::Rules
