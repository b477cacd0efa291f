/*
 * Keeps the state of a match as single values, each under a key made of a base name and an id. A
 * setter and its getter meet only through that key, so both must spell the base alike. What is
 * asked by player id goes through the player's character to the slot of that character.
 */
#include "shell/GameDatabase.h"

#include "game/CardController.h"
#include "kit/Extensions.h"

namespace KVB::Dravik {
namespace {

std::shared_ptr<PropertyStore::Table> SharedTable() {
    // Made at the first call, so a handle that is itself built during static initialisation still
    // finds a table.
    static const auto table = std::make_shared<PropertyStore::Table>();
    return table;
}

} // namespace

GameDatabase::GameDatabase() : PropertyStore(SharedTable()) {}

void GameDatabase::SetPlayerHand(int playerId, std::vector<int> cards) {
    SetIntArray(KeyFor("PlayerHand", playerId), std::move(cards));
}

std::vector<int> GameDatabase::GetPlayerHand(int playerId) const {
    return GetAsIntArray(KeyFor("PlayerHand", playerId));
}

int GameDatabase::GetPlayerIdHoldingCard(int cardId) const {
    // Hands are searched in the order of play, and a player outside the sequence is passed over.
    for (const int playerId : GetPlayerSequence())
        if (Utils::Contains(GetPlayerHand(playerId), cardId))
            return playerId;
    return -1;
}

void GameDatabase::LinkPlayerAndCharacter(int playerId, int characterId) {
    // Linking player 2 to character 5 writes 2 under "PlayerOfCharacter5" and 5 under
    // "CharacterOfPlayer2". The slots of an earlier link keep their values.
    SetInt(KeyFor("PlayerOfCharacter", characterId), playerId);
    SetInt(KeyFor("CharacterOfPlayer", playerId), characterId);
}

int GameDatabase::GetCharacterOfPlayer(int playerId) const {
    return GetAsInt(KeyFor("CharacterOfPlayer", playerId));
}

int GameDatabase::GetPlayerOfCharacter(int characterId) const {
    return GetAsInt(KeyFor("PlayerOfCharacter", characterId));
}

void GameDatabase::SetRoomOfCharacter(int characterId, int roomId) {
    SetInt(KeyFor("CharacterRoom", characterId), roomId);
}

int GameDatabase::GetRoomOfCharacterByCharacterId(int characterId) const {
    return GetAsInt(KeyFor("CharacterRoom", characterId));
}

int GameDatabase::GetRoomOfCharacterByPlayerId(int playerId) const {
    // A player with no link reads as character 0, so the answer then comes from "CharacterRoom0".
    return GetRoomOfCharacterByCharacterId(GetCharacterOfPlayer(playerId));
}

void GameDatabase::SetLocationOfCharacter(int characterId, TileLocation location) {
    SetTileLocation(KeyFor("CharacterLocation", characterId), location);
}

TileLocation GameDatabase::GetCharacterLocationByCharacterId(int characterId) const {
    return GetAsTileLocation(KeyFor("CharacterLocation", characterId));
}

TileLocation GameDatabase::GetCharacterLocationByPlayerId(int playerId) const {
    return GetCharacterLocationByCharacterId(GetCharacterOfPlayer(playerId));
}

void GameDatabase::SetRoomPlayerMadeSuggestion(int playerId, int roomId) {
    SetInt(KeyFor("PrevPlayerSuggestedRoom", playerId), roomId);
}

int GameDatabase::GetRoomPlayerMadeSuggestion(int playerId) const {
    return GetAsInt(KeyFor("PrevPlayerSuggestedRoom", playerId));
}

bool GameDatabase::IsDravikCardCategory(int cardId, DravikCardCategory category) const {
    // Without a deck to be found, no card belongs to any category.
    const Ref<CardController> deck = Scenes::FindFirst<CardController>();
    const CardPtr card = deck ? deck->GetMetaDataForId(cardId) : nullptr;
    return card && card->m_Type == category;
}

} // namespace KVB::Dravik
