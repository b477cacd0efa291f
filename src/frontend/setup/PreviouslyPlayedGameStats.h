#pragma once

#include "game/PlayerType.h"
#include "kit/Kit.h"

namespace KVB::Dravik {

/// The board and the line-up of the match that was started last. The record is read whenever the front end loads.
class PreviouslyPlayedGameStats final : public Component {
public:
    static constexpr int kSlots = 6;
    static constexpr int kNone = -1;

    static void Describe(Fields<PreviouslyPlayedGameStats>& fields);

    static int LastPlayedBoardID() { return m_LastPlayedBoardID; }
    /// The human first.
    static const std::array<int, kSlots>& LastPlayedCharacterIDs() { return m_LastPlayedCharacterIDs; }
    /// How each of them played; the human is down as not playing, so as not to come back as an opponent.
    static const std::map<int, PlayerType>& LastPlayedGameDict() { return m_LastPlayedGameDict; }

    static void InitialisePreviouslyPlayedStats();
    /// Flushes the preference store.
    static void SetLastPlayedGameData(int boardId, std::span<const int> allChars,
                                      std::span<const PlayerType> allCharDiffs);

private:
    void OnCreated() override { InitialisePreviouslyPlayedStats(); }

    static inline int m_LastPlayedBoardID = kNone;
    static inline std::array<int, kSlots> m_LastPlayedCharacterIDs{kNone, kNone, kNone, kNone, kNone, kNone};
    static inline std::map<int, PlayerType> m_LastPlayedGameDict;
};

} // namespace KVB::Dravik
