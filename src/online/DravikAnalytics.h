/*
 * Lets game code report events through free functions, without holding a back end itself.
 * InitPlatforms creates the back ends, and the send functions then reach those that are named in
 * their last argument.
 */
#pragma once

#include "online/analytics/PlatformAnalytics.h"

namespace KVB::Dravik {

// NumPlatforms stands last so that its value, 2, equals the number of platforms before it. A new
// platform goes ahead of it and also needs an entry in kAll and a branch in InitPlatform.
enum class EPlatformAnalytics { GameAnalytics, Facebook, NumPlatforms };

/// Hands each event of the game to the listed back ends, by default to all. Nothing is queued and nothing fails.
namespace DravikAnalytics {

using Platforms = std::span<const EPlatformAnalytics>;
// Default for both creating and sending, so a platform left out here is reached only by callers
// that name it. As a constant with static storage, it outlives every span made from it.
inline constexpr std::array kAll{EPlatformAnalytics::GameAnalytics, EPlatformAnalytics::Facebook};

// Call it before sending. With a shorter list, sends that keep the default still try the platforms
// left out and log a warning for each.
void InitPlatforms(Platforms platforms = kAll);
// True once the platform's back end has been created; it does not tell whether any event has
// arrived.
bool IsInitialized(EPlatformAnalytics platform);
/// Runs the callback on a back end, or warns that there is none.
void GetAnalyticsPlatform(EPlatformAnalytics platform, const std::function<void(PlatformAnalytics&)>& callback);

void SendUIInteractionEvent(PlatformAnalytics::Value value, Platforms platforms = kAll);
void SendGameStarted(const GameSettings& settings, Platforms platforms = kAll);
void SendEnjoyingThisApp(bool doesThePlayerEnjoy, Platforms platforms = kAll);
void SendYesEnjoyingThisApp(bool isDoingRateThisApp, Platforms platforms = kAll);
void SendNotEnjoyingThisApp(const std::string& reason, Platforms platforms = kAll);
void SendGameEndedEvent(const GameSettings& settings, const GameDatabase& db, bool isLocalPlayer,
                        bool localPlayerSuccess, std::span<const bool> correct, Platforms platforms = kAll);
void SendPlayerRatingEvent(int score, int rank, const GameSettings& settings, const GameDatabase& db,
                           Platforms platforms = kAll);
void SendWrongAccusation(int numCorrectCards, Platforms platforms = kAll);
void SendSelectedCharacterOfPlayer(const PlayerInfo& player, Platforms platforms = kAll);
void SendSuggestionInRoomEvent(int roomCardId, Platforms platforms = kAll);
void SendBoardPlayedEvent(const std::string& boardId, Platforms platforms = kAll);
void SendZareSheetNotationEntered(PlatformAnalytics::Value notation, Platforms platforms = kAll);
void SendZareSheetNotationEntered(int subscript, Platforms platforms = kAll);
void SendDailyRewardClaimed(int day, Platforms platforms = kAll);
void SendPushNotificationResponse(bool bResponse, Platforms platforms = kAll);
void SendHintCardUsed(const std::string& name, Platforms platforms = kAll);
void SendHintCardCancelled(const std::string& name, Platforms platforms = kAll);
void SendCrossPromoOpened(const std::string& product, Platforms platforms = kAll);
void SendFTUEShown(const std::string& lessonName, Platforms platforms = kAll);
void SendActionPhaseTime(PlatformAnalytics::Parameter actionPhase, int time, Platforms platforms = kAll);

} // namespace DravikAnalytics
} // namespace KVB::Dravik
