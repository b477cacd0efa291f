#pragma once

#include "game/DravikCardCategory.h"
#include "shell/Database.h"

namespace KVB::Dravik {

/// The state of the match. Every `GameDatabase` is a handle on the same table, which lasts for the whole run:
/// a key keeps its value, from one match to the next, until it is written again.
class GameDatabase : public PropertyStore {
public:
    GameDatabase();

    /// The key of a value that each player or character has: `KeyFor("PlayerHand", 2)` is "PlayerHand2".
    static std::string KeyFor(std::string_view base, int id) { return std::string(base) + std::to_string(id); }

    using PropertyStore::GetAsLocalizedString;
    void SetTileLocation(std::string_view key, TileLocation value) { Get(key).SetTileLocation(value); }
    TileLocation GetAsTileLocation(std::string_view key) const { return Peek(key).AsTileLocation(); }

    int GetNumberOfPlayers() const { return GetAsInt("NumPlayers"); }
    /// The player ids in the order of play, the local player first.
    std::vector<int> GetPlayerSequence() const { return GetAsIntArray("PlayerSequence"); }

    void SetPlayerHand(int playerId, std::vector<int> cards);
    std::vector<int> GetPlayerHand(int playerId) const;
    /// -1 for a card in nobody's hand.
    int GetPlayerIdHoldingCard(int cardId) const;

    void LinkPlayerAndCharacter(int playerId, int characterId);
    int GetCharacterOfPlayer(int playerId) const;
    int GetPlayerOfCharacter(int characterId) const;

    /// A room is named by its card id; 0 is no room.
    void SetRoomOfCharacter(int characterId, int roomId);
    int GetRoomOfCharacterByCharacterId(int characterId) const;
    int GetRoomOfCharacterByPlayerId(int playerId) const;
    bool IsPlayerInRoom(int playerId) const { return GetRoomOfCharacterByPlayerId(playerId) > 0; }

    void SetLocationOfCharacter(int characterId, TileLocation location);
    TileLocation GetCharacterLocationByCharacterId(int characterId) const;
    TileLocation GetCharacterLocationByPlayerId(int playerId) const;

    void SetRoomPlayerMadeSuggestion(int playerId, int roomId);
    int GetRoomPlayerMadeSuggestion(int playerId) const;

    /// One card for each `DravikCardCategory`, in the order of the categories.
    void SetMurderEnvelope(std::vector<int> cards) { SetIntArray("MurderCards", std::move(cards)); }
    std::vector<int> GetMurderEnvelope() const { return GetAsIntArray("MurderCards"); }
    void SetWinningPlayer(int playerId) { SetInt("WinningPlayer", playerId); }

    bool IsAutofillEnabled() const { return GetAsInt("AutofillEnabled") != 0; }

    /// False for a card that is not in the deck of the match.
    bool IsDravikCardCategory(int cardId, DravikCardCategory category) const;
    bool IsWeapon(int cardId) const { return IsDravikCardCategory(cardId, DravikCardCategory::Weapon); }
    bool IsCharacter(int cardId) const { return IsDravikCardCategory(cardId, DravikCardCategory::Character); }
    bool IsRoom(int cardId) const { return IsDravikCardCategory(cardId, DravikCardCategory::Room); }
};

} // namespace KVB::Dravik
