#pragma once

#include "game/PlayerInfo.h"
#include "game/PlayerType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KVB::Dravik {

class CharacterMetaData;
class GameSettings;

/// The term that names a seat's type.
std::string_view GetPlayerTypeString(PlayerType type);
/// What a tap makes of a seat: easy, medium, hard and round again. The test profiles lead into that round.
PlayerType NextAIType(PlayerType currentType);

/// The seat that a character may take.
struct FrontEndAIPlayerData {
    int Id() const;
    const std::string& Category() const;
    bool IsPlaying() const { return playerType != PlayerType::NOT_PLAYING; }
    void ResetCharacter() { playerType = PlayerType::NOT_PLAYING; }
    void SetHuman() { playerType = PlayerType::HUMAN; }

    std::shared_ptr<const CharacterMetaData> charMetaData;
    PlayerType playerType = PlayerType::NOT_PLAYING;
};

/// Who is to play the next match. No two players are editions of the same suspect.
/// An id that is no character's throws `std::out_of_range`.
class LineUp {
public:
    using Seat = FrontEndAIPlayerData;
    static constexpr int kMostPlayers = 6;

    LineUp() = default;
    explicit LineUp(const std::vector<std::shared_ptr<const CharacterMetaData>>& characters);

    /// A seat for every character, ordered by pack and then by id. This is the order round the table.
    const std::vector<Seat>& AllPlayers() const { return m_AllPlayers; }
    /// The ids of those who play: the human, then the opponents as they were added.
    const std::vector<int>& Selected() const { return m_CurrentlySelectedChars; }
    int Count() const { return static_cast<int>(m_CurrentlySelectedChars.size()); }
    bool IsFull() const { return Count() >= kMostPlayers; }
    const Seat& SeatOf(int characterId) const;
    /// None where nobody plays that suspect.
    const Seat* PlayerOf(std::string_view category) const;

    /// Starts afresh with the human and the opponents of the last match. Short of three players, it adds easy ones,
    /// from the human's pack as far as that goes.
    void Propose(int humanId, const std::map<int, PlayerType>& lastMatch);
    /// The human's former character leaves the table, and so does an opponent who plays the same suspect.
    void SeatHuman(int characterId);
    /// Seats an opponent, in the place of whoever plays the same suspect, or changes how it plays.
    void SeatOpponent(int characterId, PlayerType type);
    void Remove(int characterId);

    /// Replaces the players, pawns and suspect cards of the settings. Bystanders make up the six suspects.
    void SetupGameSettings(GameSettings& settings) const;
    /// The seat of a match that a character takes, under the name that the match gives its player.
    static PlayerInfo PlayerFor(const CharacterMetaData& character, PlayerInfo::PlayerType type, int subtype,
                                int playerId);

private:
    Seat& EditSeat(int characterId) { return const_cast<Seat&>(SeatOf(characterId)); }
    /// Whether nobody plays this character's suspect.
    bool CanBeChanged(const Seat& seat) const { return !PlayerOf(seat.Category()); }
    /// Whether the character is of the human's pack.
    bool OfSameClass(const Seat& seat) const;
    std::vector<const Seat*> HumansPackFirst() const;

    std::vector<Seat> m_AllPlayers;
    std::vector<int> m_CurrentlySelectedChars;
};

} // namespace KVB::Dravik
