#pragma once

#include "online/analytics/PlatformAnalytics.h"

namespace KVB::Dravik {

/// Reports design events, each with its one telling value folded into its id. The end of a match is not one of them.
class GameAnalyticsAnalytics final : public PlatformAnalytics, public Owner {
public:
    /// The line-up as one number: 102 is one hard opponent, no medium one and two easy ones.
    static int GetAIPlayersValue(const GameSettings& settings);

    GameAnalyticsAnalytics();

    void SendUIInteractionEvent(Value value) override;
    void SendGameStarted(const GameSettings& settings) override;
    void SendEnjoyingThisApp(bool doesThePlayerEnjoy) override;
    void SendYesEnjoyingThisApp(bool isDoingRateThisApp) override;
    void SendNotEnjoyingThisApp(const std::string& reason) override;
    void SendGameEndedEvent(const GameSettings&, const GameDatabase&, bool, bool, std::span<const bool>) override {}
    void SendPlayerRatingEvent(int, int, const GameSettings&, const GameDatabase&) override {}
    void SendWrongAccusation(int numCorrectCards) override;
    void SendSelectedCharacterOfPlayer(const PlayerInfo& player) override;
    void SendSuggestionInRoomEvent(int roomCardId) override;
    void SendBoardPlayedEvent(const std::string& boardId) override;
    void SendZareSheetNotationEntered(Value notation) override;
    void SendZareSheetNotationEntered(int subscript) override;
    void SendDailyRewardClaimed(int day) override;
    void SendPushNotificationResponse(bool bResponse) override;
    void SendHintCardUsed(const std::string& name) override;
    void SendHintCardCancelled(const std::string& name) override;
    void SendCrossPromoOpened(const std::string& product) override;
    void SendFTUEShown(const std::string& lessonName) override;
    void SendActionPhaseTime(Parameter actionPhase, int time) override;

private:
    void OnFacebookConnected();
};

} // namespace KVB::Dravik
