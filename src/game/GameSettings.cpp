/*
 * Answers questions about a match's seats from one list in table order, and keeps the suspect set
 * in the preferences. Look-ups by id, character or type go through FindSeat to a place in the
 * list, and SeatOrInvalid turns that place into a copy where a seat is wanted, so a miss travels
 * as -1 and comes out as the invalid seat. The local player is not stored but worked out from the
 * list at each call, so it follows a change of seats.
 */
#include "game/GameSettings.h"

#include "ai/Config.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <algorithm>

namespace KVB::Dravik {
namespace {

using Engine::Prefs;

std::string CharacterCardKey(std::size_t index) {
    return "CharacterCard" + std::to_string(index);
}

/// The place of the first seat whose field has the value, or -1.
template <class T>
int FindSeat(const std::vector<PlayerInfo>& seats, T PlayerInfo::*field, T value) {
    const auto found = std::ranges::find(seats, value, field);
    return found != seats.end() ? static_cast<int>(found - seats.begin()) : -1;
}

// Also covers index 0 of an empty list, which GetLocalPlayerIndex gives while the computer plays
// every seat.
PlayerInfo SeatOrInvalid(const std::vector<PlayerInfo>& seats, int index) {
    return index >= 0 && index < std::ssize(seats) ? seats[index] : PlayerInfo::Invalid();
}

} // namespace

std::string GameSettings::BoardID() const {
    if (!m_BoardLayoutID.empty())
        return m_BoardLayoutID;
    Engine::Log::Error("Board ID is EMPTY!");
    return "X";
}

void GameSettings::AddPlayer(PlayerInfo player) {
    if (AI::Config::IsPureAI)
        player.Type = PlayerInfo::PlayerType::AI;
    m_PlayerInfo.push_back(std::move(player));
}

std::vector<int> GameSettings::GetPlayerIds() const {
    std::vector<int> ids(m_PlayerInfo.size());
    std::ranges::transform(m_PlayerInfo, ids.begin(), &PlayerInfo::PlayerId);
    return ids;
}

PlayerInfo GameSettings::GetPlayerInfoById(int playerId) const {
    return SeatOrInvalid(m_PlayerInfo, FindSeat(m_PlayerInfo, &PlayerInfo::PlayerId, playerId));
}

PlayerInfo GameSettings::GetPlayerByCharacter(int characterId) const {
    return SeatOrInvalid(m_PlayerInfo, FindSeat(m_PlayerInfo, &PlayerInfo::PawnId, characterId));
}

int GameSettings::GetPlayerNumberByPlayerId(int playerId) const {
    const int index = FindSeat(m_PlayerInfo, &PlayerInfo::PlayerId, playerId);
    return index >= 0 ? index + 1 : -1;
}

int GameSettings::GetLocalPlayerId() const {
    return SeatOrInvalid(m_PlayerInfo, GetLocalPlayerIndex()).PlayerId;
}

int GameSettings::GetLocalCharacterId() const {
    return SeatOrInvalid(m_PlayerInfo, GetLocalPlayerIndex()).PawnId;
}

int GameSettings::GetLocalPlayerIndex() const {
    const int human = FindSeat(m_PlayerInfo, &PlayerInfo::Type, PlayerInfo::PlayerType::Human);
    // SetPlayerInfo keeps the types it is given, so a human seat can exist even in this mode; it
    // then wins over the fallback to 0.
    return human < 0 && AI::Config::IsPureAI ? 0 : human;
}

std::vector<PlayerInfo> GameSettings::GetPlayersInTurnOrder() const {
    std::vector<PlayerInfo> seats = m_PlayerInfo;
    // With the human at index 2, seats 1, 2, 3, 4 become 3, 4, 1, 2. Without a local player the
    // index is -1, which max lifts to 0 so that the table order stays.
    std::ranges::rotate(seats, seats.begin() + std::max(GetLocalPlayerIndex(), 0));
    return seats;
}

void GameSettings::SaveCharacterCardSet() const {
    for (std::size_t i = 0; i < m_CharacterCardIds.size(); ++i)
        Prefs().SetInt(CharacterCardKey(i), m_CharacterCardIds[i]);
}

void GameSettings::LoadCharacterCardSet() {
    // Sized first because the loop reads one key per entry, CharacterCard0 to CharacterCard5.
    m_CharacterCardIds.resize(kNumCharacterCards);
    for (std::size_t i = 0; i < m_CharacterCardIds.size(); ++i)
        m_CharacterCardIds[i] = Prefs().GetInt(CharacterCardKey(i));
}

void GameSettings::RemoveCharacterCardListInPlayerPrefs() const {
    for (std::size_t i = 0; i < m_CharacterCardIds.size(); ++i)
        Prefs().DeleteKey(CharacterCardKey(i));
}

void GameSettings::Reset() {
    ClearPlayers();
    ClearPawns();
    ClearCharacterCardList();
}

} // namespace KVB::Dravik
