/*
 * Declares the PlatformAnalytics implementation that describes events by parameter tables. The
 * class has no fields of its own: each override builds its table from its arguments and passes it
 * to the static LogEvent.
 */
#pragma once

#include "online/analytics/PlatformAnalytics.h"

namespace KVB::Dravik {

/// Reports every event with a table of parameters to the social network, and notes it in the crash log.
class FacebookAnalytics final : public PlatformAnalytics {
public:
    // Static, so the free helpers in the source file can call it without an instance. An empty
    // valueToSum means the event has no number to add up.
    static void LogEvent(Event logEvent, std::optional<double> valueToSum, const Services::Values& parameters);

    void SendUIInteractionEvent(Value value) override;
    void SendGameStarted(const GameSettings& settings) override;
    void SendEnjoyingThisApp(bool doesThePlayerEnjoy) override;
    void SendYesEnjoyingThisApp(bool isDoingRateThisApp) override;
    void SendNotEnjoyingThisApp(const std::string& reason) override;
    // correct holds one flag per accused card; it matters just when the local player has failed.
    void SendGameEndedEvent(const GameSettings& settings, const GameDatabase& db, bool isLocalPlayer,
                            bool localPlayerSuccess, std::span<const bool> correct) override;
    void SendPlayerRatingEvent(int score, int rank, const GameSettings& settings, const GameDatabase& db) override;
    void SendWrongAccusation(int numCorrectCards) override;
    void SendSelectedCharacterOfPlayer(const PlayerInfo& player) override;
    void SendSuggestionInRoomEvent(int roomCardId) override;
    void SendBoardPlayedEvent(const std::string& boardId) override;
    void SendZareSheetNotationEntered(Value notation) override;
    // An int argument picks this overload and a Value the one above; both report the same event.
    void SendZareSheetNotationEntered(int subscript) override;
    void SendDailyRewardClaimed(int day) override;
    void SendPushNotificationResponse(bool bResponse) override;
    void SendHintCardUsed(const std::string& name) override;
    void SendHintCardCancelled(const std::string& name) override;
    void SendCrossPromoOpened(const std::string& product) override;
    void SendFTUEShown(const std::string& lessonName) override;
    void SendActionPhaseTime(Parameter actionPhase, int time) override;
};

} // namespace KVB::Dravik
