#pragma once

#include "game/PlayerInfo.h"

#include <string>
#include <utility>
#include <vector>

namespace KVB::Dravik {

/// The set-up of a match: its board, its seats in table order, its pawns and the six suspects of its deck.
class GameSettings {
public:
    static constexpr int kNumCharacterCards = 6;

    /// The title screen is shown once per run.
    static inline bool IsTitleShown = false;
    static inline bool OverwriteNumberOfPlayersToOne = false;

    /// "X", with an error in the log, while no board is chosen.
    std::string BoardID() const;
    void SetBoardID(std::string id) { m_BoardLayoutID = std::move(id); }

    /// While the computer plays every seat, the seat is stored as a computer's whatever its type.
    void AddPlayer(PlayerInfo player);
    void ClearPlayers() { m_PlayerInfo.clear(); }
    void SetPlayerInfo(std::vector<PlayerInfo> players) { m_PlayerInfo = std::move(players); }
    const std::vector<PlayerInfo>& GetPlayerInfoList() const { return m_PlayerInfo; }
    int GetNumberOfPlayers() const { return static_cast<int>(m_PlayerInfo.size()); }
    const PlayerInfo& GetPlayerInfo(int index) const { return m_PlayerInfo.at(index); }
    std::vector<int> GetPlayerIds() const;
    /// The invalid seat when nobody matches.
    PlayerInfo GetPlayerInfoById(int playerId) const;
    PlayerInfo GetPlayerByCharacter(int characterId) const;
    /// The seat's place at the table counted from 1, or -1.
    int GetPlayerNumberByPlayerId(int playerId) const;
    int GetNumberOfMinimumPlayers() const { return 3; }
    bool IsOnline() const { return false; }

    /// The local player is the first human seat, or the first seat while the computer plays them all; -1 otherwise.
    int GetLocalPlayerId() const;
    int GetLocalCharacterId() const;
    int GetLocalPlayerIndex() const;
    int GetLocalPlayerNumber() const { return GetLocalPlayerIndex() + 1; }
    /// The seats in the order of play: the local player, then on round the table.
    std::vector<PlayerInfo> GetPlayersInTurnOrder() const;

    void AddPawn(const PawnInfo& pawn) { m_PawnInfo.push_back(pawn); }
    void ClearPawns() { m_PawnInfo.clear(); }
    void SetPawnInfo(std::vector<PawnInfo> pawns) { m_PawnInfo = std::move(pawns); }
    const std::vector<PawnInfo>& GetPawnInfoList() const { return m_PawnInfo; }
    int GetNumberOfPawns() const { return static_cast<int>(m_PawnInfo.size()); }
    const PawnInfo& GetPawnInfo(int index) const { return m_PawnInfo.at(index); }

    /// The card set holds character ids; the deck turns each into that character's suspect card.
    void AddCharacterCard(int characterId) { m_CharacterCardIds.push_back(characterId); }
    void ClearCharacterCardList() { m_CharacterCardIds.clear(); }
    const std::vector<int>& GetCharacterCardList() const { return m_CharacterCardIds; }
    void SaveCharacterCardSet() const;
    /// Always yields six entries; one that was never saved reads 0.
    void LoadCharacterCardSet();
    void RemoveCharacterCardListInPlayerPrefs() const;

    /// Forgets everything but the board.
    void Reset();

private:
    std::vector<PlayerInfo> m_PlayerInfo;
    std::vector<PawnInfo> m_PawnInfo;
    std::string m_BoardLayoutID;
    std::vector<int> m_CharacterCardIds;
};

} // namespace KVB::Dravik
