/*
 * Carries a suggestion through the game store. Selecting writes the room, suspect and weapon
 * cards, responding checks the shown card against them and adds the answer, and revealing reads
 * all four entries back. The nodes keep only the names of the keys, so the steps depend on
 * matching configurations and on running in that order. Selecting also moves the suspect's
 * character, and responding sends an event.
 */
#include "game/rules/SuggestionNodes.h"

#include "board/characters/CharacterController.h"
#include "game/SuggestionRespondedEvent.h"
#include "kit/EventManager.h"
#include "online/DravikAnalytics.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Rules {
namespace {

// Writers and readers share these constants; a key changed for one side alone would have the other
// look at a different entry.
constexpr const char* kRoomKey = "Suggestion-Room";
constexpr const char* kSuspectKey = "Suggestion-Suspect";
constexpr const char* kWeaponKey = "Suggestion-Weapon";
constexpr const char* kResponseKey = "SuggestionResponseCardId";

} // namespace

SelectSuggestionConfig SelectSuggestionConfig::DravikClassicInRoom() {
    return {false, kRoomKey, kSuspectKey, kWeaponKey};
}

SelectSuggestionConfig SelectSuggestionConfig::DravikClassicAnyRoom() {
    return {true, kRoomKey, kSuspectKey, kWeaponKey};
}

RespondSuggestionConfig RespondSuggestionConfig::DravikClassic() {
    // The values are matched to the fields by position, and all of them are strings, so a swapped
    // pair would still compile and mix up the cards.
    return {"CurrentPlayerId", kRoomKey, kSuspectKey, kWeaponKey, kResponseKey};
}

RevealSuggestedCardConfig RevealSuggestedCardConfig::DravikClassic() {
    return {kRoomKey, kSuspectKey, kWeaponKey, kResponseKey};
}

ActionInstruction SelectSuggestionNode::GetActionInstructionData(int playerId) const {
    return SelectSuggestionInstruction{m_Config.IsAnyRoomAllowed, GameData().GetRoomOfCharacterByPlayerId(playerId)};
}

bool SelectSuggestionNode::IsMoveLegal(int playerId, const SelectSuggestionMove& move) const {
    return m_Config.IsAnyRoomAllowed || move.roomId == GameData().GetRoomOfCharacterByPlayerId(playerId);
}

bool SelectSuggestionNode::ApplyMove(int playerId, const SelectSuggestionMove& move) {
    GameDatabase& data = GameData();
    data.SetInt(m_Config.OutRoomDataKey, move.roomId);
    data.SetInt(m_Config.OutSuspectDataKey, move.suspectId);
    data.SetInt(m_Config.OutWeaponDataKey, move.weaponId);
    // Kept per player, apart from the three entries above, which the next suggestion overwrites.
    data.SetRoomPlayerMadeSuggestion(playerId, move.roomId);

    // The move names the suspect by card, while rooms and locations are stored by character, so
    // the id is translated first.
    const int suspect = MainController::Characters()->GetCharacterIdByCardId(move.suspectId);
    // A suspect already in the room keeps its location. One brought in from elsewhere loses it,
    // since the old tile no longer fits the new room.
    if (data.GetRoomOfCharacterByCharacterId(suspect) != move.roomId) {
        data.SetRoomOfCharacter(suspect, move.roomId);
        data.SetLocationOfCharacter(suspect, TileLocation::Invalid);
    }
    DravikAnalytics::SendSuggestionInRoomEvent(move.roomId);
    return true;
}

bool RespondSuggestionNode::IsMoveLegal(int /*playerId*/, const RespondSuggestionMove& move) const {
    // Unpacked by position, so the names here must follow the field order of
    // RespondSuggestionInstruction: room, suspect, weapon.
    const auto [room, suspect, weapon] = Suggested();
    const int card = move.selectedCardId;
    // With cards 3, 9 and 15 suggested, showing 9 is legal and showing 10 is not. With cannotHelp
    // set, the card id is not considered.
    return move.cannotHelp || card == room || card == suspect || card == weapon;
}

bool RespondSuggestionNode::ApplyMove(int playerId, const RespondSuggestionMove& move) {
    // A card id sent along with cannotHelp is dropped here, so the store and the event both carry
    // kNoCard.
    const int shownCard = move.cannotHelp ? kNoCard : move.selectedCardId;
    GameData().SetInt(m_Config.OutSelectedCardIdKey, shownCard);

    const RespondSuggestionInstruction suggested = Suggested();
    const Events::SuggestionRespondedEvent answer{
        .EnquirerPlayerId = GameData().GetAsInt(m_Config.InEnquirerPlayerIdKey),
        .CharacterCardId = suggested.suspectId,
        .WeaponCardId = suggested.weaponId,
        .RoomCardId = suggested.roomId,
        .ResponderPlayerId = playerId,
        .RespondedCardId = shownCard,
    };
    // Sent after the answer is stored, so a handler that reads the store finds the same card as in
    // the event.
    Bus().SendEvent("SuggestionRespondedEvent", answer);
    return true;
}

RespondSuggestionInstruction RespondSuggestionNode::Suggested() const {
    const GameDatabase& data = GameData();
    return {data.GetAsInt(m_Config.InRoomDataKey), data.GetAsInt(m_Config.InSuspectDataKey),
            data.GetAsInt(m_Config.InWeaponDataKey)};
}

ActionInstruction RevealSuggestedCardNode::GetActionInstructionData(int /*playerId*/) const {
    const GameDatabase& data = GameData();
    return RevealSuggestedCardInstructions{
        data.GetAsInt(m_Config.InRoomCardIdKey), data.GetAsInt(m_Config.InSuspectCardIdKey),
        data.GetAsInt(m_Config.InWeaponCardIdKey), data.GetAsInt(m_Config.InSelectedCardIdKey)};
}

} // namespace KVB::Dravik::Rules
