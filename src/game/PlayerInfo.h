#pragma once

#include <string>

namespace KVB::Dravik {

/// One seat of a match.
struct PlayerInfo {
    enum class PlayerType { AI = 0, Human = 1, Network = 2, Invalid = 3 };

    PlayerType Type = PlayerType::Invalid;
    int Subtype = 0; ///< The `AIType` of a computer seat.
    int NetworkPlayerId = -1;
    int PawnId = -1;   ///< The character that the seat plays.
    int PlayerId = -1; ///< Counted from 1.
    std::string DisplayName;

    static PlayerInfo Invalid() { return {}; }

    bool operator==(const PlayerInfo&) const = default;

    static void StoredFields(auto&& field) {
        field("Type", &PlayerInfo::Type, int{});
        field("Subtype", &PlayerInfo::Subtype);
        field("NetworkPlayerId", &PlayerInfo::NetworkPlayerId);
        field("PawnId", &PlayerInfo::PawnId);
        field("PlayerId", &PlayerInfo::PlayerId);
        field("DisplayName", &PlayerInfo::DisplayName);
    }
};

/// One pawn on the board, played or not.
struct PawnInfo {
    int id = 0; ///< The character id.
    int type = 0;
    int spawnPointId = 0;

    bool operator==(const PawnInfo&) const = default;

    static void StoredFields(auto&& field) {
        field("id", &PawnInfo::id);
        field("type", &PawnInfo::type);
        field("spawnPointId", &PawnInfo::spawnPointId);
    }
};

} // namespace KVB::Dravik
