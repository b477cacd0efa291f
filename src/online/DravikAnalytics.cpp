/*
 * Passes game events on to the analytics back ends that have been created. Each send function
 * wraps its arguments in a lambda, and ToEach runs it for every listed platform by way of
 * GetAnalyticsPlatform, which finds the back end or logs a warning. The map of back ends is the
 * only state, and InitPlatforms fills it, so it has to run before the first event.
 */
#include "online/DravikAnalytics.h"

#include "online/analytics/FacebookAnalytics.h"
#include "online/analytics/GameAnalyticsAnalytics.h"

namespace KVB::Dravik::DravikAnalytics {
namespace {

// Owns the back ends. A key is present only for a platform that was created, which is what
// IsInitialized relies on.
std::map<EPlatformAnalytics, std::unique_ptr<PlatformAnalytics>> m_Analytics;

// Creating a platform a second time replaces its back end and destroys the earlier one.
// NumPlatforms matches neither branch and adds no entry.
void InitPlatform(EPlatformAnalytics platform) {
    if (platform == EPlatformAnalytics::GameAnalytics)
        m_Analytics[platform] = std::make_unique<GameAnalyticsAnalytics>();
    else if (platform == EPlatformAnalytics::Facebook)
        m_Analytics[platform] = std::make_unique<FacebookAnalytics>();
}

// Runs in the order of the list and finishes before it returns. A platform listed twice gets the
// event twice, and an empty list sends nothing.
void ToEach(Platforms platforms, const std::function<void(PlatformAnalytics&)>& send) {
    for (const EPlatformAnalytics platform : platforms)
        GetAnalyticsPlatform(platform, send);
}

} // namespace

void InitPlatforms(Platforms platforms) {
    std::ranges::for_each(platforms, InitPlatform);
}

bool IsInitialized(EPlatformAnalytics platform) {
    return m_Analytics.contains(platform);
}

void GetAnalyticsPlatform(EPlatformAnalytics platform, const std::function<void(PlatformAnalytics&)>& callback) {
    // The check has to come before the subscript, because operator[] on a map would insert an
    // empty pointer for a missing key, and IsInitialized would then answer true.
    if (IsInitialized(platform))
        callback(*m_Analytics[platform]);
    else
        Log::Warning("[DravikAnalytics] trying to use uninitialized platform: {}", EnumName(platform));
}

void SendUIInteractionEvent(PlatformAnalytics::Value value, Platforms platforms) {
    // Capturing by reference works because ToEach calls the lambda before this function returns.
    // Were the calls ever deferred, the captures here and below would have to be copies.
    ToEach(platforms, [&](auto& to) { to.SendUIInteractionEvent(value); });
}

void SendGameStarted(const GameSettings& settings, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendGameStarted(settings); });
}

void SendEnjoyingThisApp(bool doesThePlayerEnjoy, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendEnjoyingThisApp(doesThePlayerEnjoy); });
}

void SendYesEnjoyingThisApp(bool isDoingRateThisApp, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendYesEnjoyingThisApp(isDoingRateThisApp); });
}

void SendNotEnjoyingThisApp(const std::string& reason, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendNotEnjoyingThisApp(reason); });
}

// The span refers to the caller's array, which has to stay alive until the call returns. The two
// flags are both bool, so the compiler does not notice if they are swapped.
void SendGameEndedEvent(const GameSettings& settings, const GameDatabase& db, bool isLocalPlayer,
                        bool localPlayerSuccess, std::span<const bool> correct, Platforms platforms) {
    ToEach(platforms,
           [&](auto& to) { to.SendGameEndedEvent(settings, db, isLocalPlayer, localPlayerSuccess, correct); });
}

// Score comes before rank; both are int, so a swap compiles.
void SendPlayerRatingEvent(int score, int rank, const GameSettings& settings, const GameDatabase& db,
                           Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendPlayerRatingEvent(score, rank, settings, db); });
}

void SendWrongAccusation(int numCorrectCards, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendWrongAccusation(numCorrectCards); });
}

void SendSelectedCharacterOfPlayer(const PlayerInfo& player, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendSelectedCharacterOfPlayer(player); });
}

void SendSuggestionInRoomEvent(int roomCardId, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendSuggestionInRoomEvent(roomCardId); });
}

void SendBoardPlayedEvent(const std::string& boardId, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendBoardPlayedEvent(boardId); });
}

void SendZareSheetNotationEntered(PlatformAnalytics::Value notation, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendZareSheetNotationEntered(notation); });
}

// An int argument picks this overload, being an exact match.
void SendZareSheetNotationEntered(int subscript, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendZareSheetNotationEntered(subscript); });
}

// Nothing here remembers earlier calls, so claiming the same day twice sends two events.
void SendDailyRewardClaimed(int day, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendDailyRewardClaimed(day); });
}

void SendPushNotificationResponse(bool bResponse, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendPushNotificationResponse(bResponse); });
}

void SendHintCardUsed(const std::string& name, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendHintCardUsed(name); });
}

// Independent of SendHintCardUsed: a card that is used and then cancelled sends both events.
void SendHintCardCancelled(const std::string& name, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendHintCardCancelled(name); });
}

void SendCrossPromoOpened(const std::string& product, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendCrossPromoOpened(product); });
}

void SendFTUEShown(const std::string& lessonName, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendFTUEShown(lessonName); });
}

// The time is handed on without conversion, so the caller and the back ends must agree on its
// unit.
void SendActionPhaseTime(PlatformAnalytics::Parameter actionPhase, int time, Platforms platforms) {
    ToEach(platforms, [&](auto& to) { to.SendActionPhaseTime(actionPhase, time); });
}

} // namespace KVB::Dravik::DravikAnalytics
