/*
 * Keeps the board and line-up of the last match in the preference store, one pair of keys for each
 * slot, with a static copy in memory. Creating the component fills that copy from the store.
 * Recording a match writes the store and the copy, apart from the map of types, which the next
 * read rebuilds.
 */
#include "frontend/setup/PreviouslyPlayedGameStats.h"

#include "engine/platform/PreferenceStore.h"

namespace KVB::Dravik {
namespace {

constexpr std::string_view kBoardKey = "LastPlayedBoardID";

std::string CharacterKey(int slot) {
    return fmt::format("LastPlayedCharacterID{}", slot);
}

std::string DifficultyKey(int slot) {
    return fmt::format("LastPlayedCharacterDifficulty{}", slot);
}

/// A missing or damaged value must not seat a second human, or a player of no known kind.
PlayerType StoredType(int slot) {
    const auto type = static_cast<PlayerType>(Prefs().GetInt(DifficultyKey(slot), PreviouslyPlayedGameStats::kNone));
    return type > PlayerType::HUMAN && type <= PlayerType::NOT_PLAYING ? type : PlayerType::AI_EASY;
}

} // namespace

REGISTER_TYPE(PreviouslyPlayedGameStats);

void PreviouslyPlayedGameStats::Describe(Fields<PreviouslyPlayedGameStats>& fields) {
    fields.Turn(-10);
}

void PreviouslyPlayedGameStats::InitialisePreviouslyPlayedStats() {
    m_LastPlayedBoardID = Prefs().GetInt(kBoardKey, kNone);
    m_LastPlayedGameDict.clear();
    for (int slot = 0; slot < kSlots; ++slot) {
        const int id = m_LastPlayedCharacterIDs[slot] = Prefs().GetInt(CharacterKey(slot), kNone);
        // An id found in two slots keeps the type of the earlier one, since `try_emplace` leaves
        // an existing entry alone.
        if (id != kNone)
            m_LastPlayedGameDict.try_emplace(id, StoredType(slot));
    }
}

void PreviouslyPlayedGameStats::SetLastPlayedGameData(int boardId, std::span<const int> allChars,
                                                      std::span<const PlayerType> allCharDiffs) {
    m_LastPlayedBoardID = boardId;
    Prefs().SetInt(kBoardKey, boardId);
    for (int slot = 0; slot < kSlots; ++slot) {
        // Slots beyond the line-up are overwritten with -1. Otherwise a match of three after one
        // of six would leave the old ids in slots 3 to 5.
        const bool isTaken = slot < std::ssize(allChars);
        m_LastPlayedCharacterIDs[slot] = isTaken ? allChars[slot] : kNone;
        Prefs().SetInt(CharacterKey(slot), m_LastPlayedCharacterIDs[slot]);
        Prefs().SetInt(DifficultyKey(slot),
                       isTaken ? static_cast<int>(slot == 0 ? PlayerType::NOT_PLAYING : allCharDiffs[slot]) : kNone);
    }
    Prefs().Save();
}

} // namespace KVB::Dravik
