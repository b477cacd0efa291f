/*
 * Keeps who takes part in the coming match, and as what. Each character has a seat with its type
 * in m_AllPlayers, while m_CurrentlySelectedChars lists the ids of those playing, with a newly
 * seated human in front; SeatHuman, SeatOpponent and Remove change the two together and must not
 * be bypassed. Seating also replaces a player of the same category. Propose makes the starting
 * line-up, and SetupGameSettings turns the final one into players, cards and pawns.
 */
#include "frontend/setup/LineUp.h"

#include "board/characters/CharacterMetaData.h"
#include "game/GameSettings.h"

#include <tuple>

namespace KVB::Dravik {
namespace {

constexpr int kProposedPlayers = 3;

} // namespace

std::string_view GetPlayerTypeString(PlayerType type) {
    using enum PlayerType;
    switch (type) {
    case HUMAN: return "Playertype/You";
    case AI_EASY: return "Playertype/Easy";
    case AI_MEDIUM: return "Playertype/Medium";
    case AI_HARD: return "Playertype/Hard";
    case AI_CUSTOM: return "Custom";
    case AI_KNOWN: return "#KNOWN";
    case AI_UNKNOWN: return "#UNKNOWN";
    case AI_RANDOM_KNOWN_UNKNOWN: return "#RAND(UN)KNOWN";
    case AI_KNOWN_IF_ONE_GAP: return "#ONE_GAP";
    case NOT_PLAYING: return "Playertype/TapToAdd";
    }
    // Reached for a value outside the cases above. Without a default label, the compiler can warn
    // when a new type has no case.
    return "--Undefined--";
}

PlayerType NextAIType(PlayerType currentType) {
    using enum PlayerType;
    // The ordinary levels go round: easy, medium, hard, easy. The others run from AI_KNOWN to
    // AI_KNOWN_IF_ONE_GAP and then join that round, so no step leads back to AI_KNOWN. HUMAN and
    // AI_CUSTOM stay as they are.
    switch (currentType) {
    case AI_EASY: return AI_MEDIUM;
    case AI_MEDIUM: return AI_HARD;
    case AI_KNOWN: return AI_UNKNOWN;
    case AI_UNKNOWN: return AI_RANDOM_KNOWN_UNKNOWN;
    case AI_RANDOM_KNOWN_UNKNOWN: return AI_KNOWN_IF_ONE_GAP;
    case AI_HARD:
    case AI_KNOWN_IF_ONE_GAP:
    case NOT_PLAYING: return AI_EASY;
    default: return currentType;
    }
}

int FrontEndAIPlayerData::Id() const {
    return charMetaData->m_Id;
}

const std::string& FrontEndAIPlayerData::Category() const {
    return charMetaData->m_CharacterCategory;
}

LineUp::LineUp(const std::vector<std::shared_ptr<const CharacterMetaData>>& characters) {
    for (const auto& character : characters)
        m_AllPlayers.push_back({character});
    // Not in the registry's order, which is the region's: one seed must seat and deal alike on every device.
    std::ranges::sort(m_AllPlayers, {}, [](const Seat& seat) {
        return std::tie(seat.charMetaData->m_CharacterPack, seat.charMetaData->m_Id);
    });
}

const LineUp::Seat& LineUp::SeatOf(int characterId) const {
    const auto seat = std::ranges::find(m_AllPlayers, characterId, &Seat::Id);
    if (seat == m_AllPlayers.end())
        throw std::out_of_range(fmt::format("[LineUp] There is no character {}", characterId));
    return *seat;
}

// Null means that nobody of this category plays. The first match is enough, because seating
// replaces a player of the same category.
const LineUp::Seat* LineUp::PlayerOf(std::string_view category) const {
    const auto plays = [&](const Seat& seat) { return seat.IsPlaying() && seat.Category() == category; };
    const auto seat = std::ranges::find_if(m_AllPlayers, plays);
    return seat == m_AllPlayers.end() ? nullptr : &*seat;
}

bool LineUp::OfSameClass(const Seat& seat) const {
    // Takes the first selected character for the human; at(0) throws when nobody is selected.
    const Seat& human = SeatOf(m_CurrentlySelectedChars.at(0));
    return seat.charMetaData->m_CharacterPack == human.charMetaData->m_CharacterPack;
}

std::vector<const LineUp::Seat*> LineUp::HumansPackFirst() const {
    std::vector<const Seat*> seats;
    for (const Seat& seat : m_AllPlayers)
        seats.push_back(&seat);
    // Stable, so both halves keep their order by pack and id: with packs A, B and C and a human
    // from B, the result is B, A, C.
    std::ranges::stable_partition(seats, [this](const Seat* seat) { return OfSameClass(*seat); });
    return seats;
}

void LineUp::Propose(int humanId, const std::map<int, PlayerType>& lastMatch) {
    while (Count() > 0)
        Remove(m_CurrentlySelectedChars.back());
    // Has to precede the opponents, as HumansPackFirst compares packs with the front of the list.
    SeatHuman(humanId);
    for (const Seat& seat : m_AllPlayers)
        if (const auto last = lastMatch.find(seat.Id());
            last != lastMatch.end() && last->second != PlayerType::NOT_PLAYING && CanBeChanged(seat) && !IsFull())
            SeatOpponent(seat.Id(), last->second);
    // Fills up to three players, the human included: one opponent kept from the last match is
    // joined by one easy one, and two or more by none.
    for (const Seat* seat : HumansPackFirst())
        if (Count() < kProposedPlayers && CanBeChanged(*seat))
            SeatOpponent(seat->Id(), PlayerType::AI_EASY);
}

void LineUp::SeatHuman(int characterId) {
    Seat& seat = EditSeat(characterId);
    // If the human has been removed, an opponent may be in front, who must not be taken out in the
    // human's stead.
    if (Count() > 0 && SeatOf(m_CurrentlySelectedChars.front()).playerType == PlayerType::HUMAN)
        Remove(m_CurrentlySelectedChars.front());
    if (const Seat* rival = PlayerOf(seat.Category()))
        Remove(rival->Id());
    seat.SetHuman();
    m_CurrentlySelectedChars.insert(m_CurrentlySelectedChars.begin(), characterId);
}

void LineUp::SeatOpponent(int characterId, PlayerType type) {
    Seat& seat = EditSeat(characterId);
    if (const Seat* former = PlayerOf(seat.Category())) {
        // The newcomer takes over the place in the list, so the order of the others does not
        // change. When just the type changes, the former player is this very seat, which is why
        // the type is set last, after the reset.
        std::ranges::replace(m_CurrentlySelectedChars, former->Id(), characterId);
        EditSeat(former->Id()).ResetCharacter();
    } else {
        m_CurrentlySelectedChars.push_back(characterId);
    }
    seat.playerType = type;
}

void LineUp::Remove(int characterId) {
    EditSeat(characterId).ResetCharacter();
    std::erase(m_CurrentlySelectedChars, characterId);
}

void LineUp::SetupGameSettings(GameSettings& settings) const {
    const auto addSuspect = [&](const Seat& seat) {
        settings.AddCharacterCard(seat.Id());
        // Character 7 becomes a pawn of type 6, and its spawn point is the number of pawns added
        // before it.
        settings.AddPawn({.id = seat.Id(), .type = seat.Id() - 1, .spawnPointId = settings.GetNumberOfPawns()});
    };
    settings.Reset();
    // Follows m_AllPlayers and not the order of selection, so the same players get the same ids
    // whoever was tapped first.
    for (const Seat& seat : m_AllPlayers) {
        if (!seat.IsPlaying())
            continue;
        const bool isHuman = seat.playerType == PlayerType::HUMAN;
        settings.AddPlayer(
            PlayerFor(*seat.charMetaData, isHuman ? PlayerInfo::PlayerType::Human : PlayerInfo::PlayerType::AI,
                      isHuman ? 0 : static_cast<int>(seat.playerType) - 1, settings.GetNumberOfPlayers() + 1));
        addSuspect(seat);
    }
    // Further suspects make up the number of pawns, those of the human's pack first; they get a
    // card and a pawn but no player.
    for (const Seat* seat : HumansPackFirst())
        if (settings.GetNumberOfPawns() < GameSettings::kNumCharacterCards && CanBeChanged(*seat))
            addSuspect(*seat);
}

PlayerInfo LineUp::PlayerFor(const CharacterMetaData& character, PlayerInfo::PlayerType type, int subtype,
                             int playerId) {
    return {.Type = type,
            .Subtype = subtype,
            .PawnId = character.m_Id,
            .PlayerId = playerId,
            .DisplayName = character.m_ShortFullName};
}

} // namespace KVB::Dravik
