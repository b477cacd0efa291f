/*
 * Derives the values that the analytics classes report from game settings, the database and the
 * metadata registries. Lookups go from a card, character or board id to its description and then
 * to its reporting name. Where nothing is found, some methods return a placeholder text and others
 * an empty optional, which lets the caller skip the event.
 */
#include "online/analytics/PlatformAnalytics.h"

#include "ai/AIType.h"
#include "board/characters/CharacterController.h"
#include "board/characters/CharacterMetaData.h"
#include "board/themes/BoardModelContainer.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "board/themes/DravikRoomMetaData.h"
#include "board/themes/RoomController.h"
#include "game/GameSettings.h"
#include "game/WeaponController.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

namespace KVB::Dravik {
namespace {

using AI::AIType;

// Subtype is read as an AIType just for computer players.
bool IsComputer(const PlayerInfo& player, AIType type) {
    return player.Type == PlayerInfo::PlayerType::AI && player.Subtype == static_cast<int>(type);
}

// Null when the scene has no RoomController, as well as when the controller returns no room.
std::shared_ptr<DravikRoomMetaData> RoomOfCard(int cardId) {
    const Ref<RoomController> rooms = Scenes::FindFirst<RoomController>();
    return rooms ? rooms->GetRoomFromCardId(cardId) : nullptr;
}

// Works on any nullable pointer to a type with m_AnalyticsId, so characters, weapons and rooms
// share one placeholder.
std::string AnalyticsIdOf(const auto& description) {
    return description ? description->m_AnalyticsId : "<Undefined>";
}

} // namespace

// Returns the first bound above the whole minutes played: 200 seconds are 3 minutes and give 4,
// and exactly 6 minutes give 8. The search leaves out the last bound, so 60 minutes or more end on
// 61 instead of running past the array.
int PlatformAnalytics::GetPlayTimeInBucket(float playtime) {
    static constexpr std::array kBounds{1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 35, 40, 50, 60, 61};
    return *std::upper_bound(kBounds.begin(), kBounds.end() - 1, static_cast<int>(playtime) / 60);
}

std::string PlatformAnalytics::GetPlayerTypeAnalyticsId(const PlayerInfo& player) {
    if (player.Type == PlayerInfo::PlayerType::Network)
        return "NetworkPlayer";
    if (player.Type == PlayerInfo::PlayerType::Human)
        return "Player";
    for (const AIType type : {AIType::Easy, AIType::Medium, AIType::Hard})
        if (IsComputer(player, type))
            return std::string(EnumName(type));
    // Reached by a computer player whose subtype is none of the three levels.
    return "<UndefinedPlayerType>";
}

std::string PlatformAnalytics::GetCharacterAnalyticsNameByCharacterId(int characterId) {
    std::shared_ptr<CharacterMetaData> found;
    if (const Ref<CharacterController> registry = MainController::Characters())
        for (int index = 0; index < registry->NumCharacters(); ++index)
            if (registry->GetCharacterByIndex(index)->m_Id == characterId)
                found = registry->GetCharacterByIndex(index);
    return AnalyticsIdOf(found);
}

PlatformAnalytics::AICounts PlatformAnalytics::CountAITypes(const GameSettings& settings) {
    AICounts counts;
    for (const PlayerInfo& player : settings.GetPlayerInfoList()) {
        counts.numEasy += IsComputer(player, AIType::Easy);
        counts.numMedium += IsComputer(player, AIType::Medium);
        counts.numHard += IsComputer(player, AIType::Hard);
    }
    return counts;
}

int PlatformAnalytics::GetTotalAILevel(const GameSettings& settings) {
    const auto [numEasy, numMedium, numHard] = CountAITypes(settings);
    // Weights are 1, 3 and 5: two easy and one hard opponent give 2 + 0 + 5 = 7.
    return numEasy + 3 * numMedium + 5 * numHard;
}

int PlatformAnalytics::GetAverageAILevel(const GameSettings& settings) {
    // Divides by the number of players in the settings, not of opponents, and rounds down: a total
    // of 7 with 4 players gives 1. The max prevents a division by zero.
    return GetTotalAILevel(settings) / std::max(settings.GetNumberOfPlayers(), 1);
}

// Sorts the envelope's cards by kind. A kind with no card stays null, and AnalyticsIdOf then
// reports the placeholder.
PlatformAnalytics::EnvelopeEntries PlatformAnalytics::GetEnvelopeEntries(const GameDatabase& db) {
    EnvelopeEntries entries;
    for (const int cardId : db.GetMurderEnvelope()) {
        if (db.IsRoom(cardId))
            entries.room = RoomOfCard(cardId);
        else if (db.IsCharacter(cardId))
            entries.character = MainController::Characters()->GetCharacterByCardId(cardId);
        else if (db.IsWeapon(cardId))
            entries.weapon = MainController::Weapons()->GetWeaponFromCardId(cardId);
    }
    return entries;
}

void PlatformAnalytics::AddGuiltyEnvelopeCards(Services::Values& parameters, const GameDatabase& db) {
    // The names bind by position, so they must follow the field order of EnvelopeEntries.
    const auto [character, weapon, room] = GetEnvelopeEntries(db);
    parameters.emplace_back(EnumName(Parameter::GuilityCharacter), AnalyticsIdOf(character));
    parameters.emplace_back(EnumName(Parameter::GuilityWeapon), AnalyticsIdOf(weapon));
    parameters.emplace_back(EnumName(Parameter::GuilityRoom), AnalyticsIdOf(room));
}

// Returns an empty optional instead of the placeholder, so callers can leave the event out.
std::optional<std::string> PlatformAnalytics::RoomAnalyticsId(int roomCardId) {
    const auto room = RoomOfCard(roomCardId);
    return room ? std::optional(room->m_AnalyticsId) : std::nullopt;
}

std::optional<std::string> PlatformAnalytics::BoardName(const std::string& boardId) {
    const Ref<BoardModelContainer> boards = MainController::BoardsMetaData();
    const auto theme = boards ? boards->GetBoardByBoardId(boardId) : nullptr;
    return theme ? std::optional(theme->m_BoardName) : std::nullopt;
}

} // namespace KVB::Dravik
