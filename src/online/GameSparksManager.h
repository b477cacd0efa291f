#pragma once

#include "online/account/LeaderboardCommands.h"

namespace KVB::Dravik {

/// The game's account on the backend. It logs in, one step a frame, and keeps what the login tells; the rest of the
/// game posts scores and events and asks for leaderboards through it. Without one, the game is simply offline.
class GameSparksManager final : public Component {
public:
    enum class STATE {
        eNotInitialised,
        eInitialised,
        eAuthenticating,
        eAuthenticated,
        eRetrievePlayerDetails,
        ePlayerDetailsRetrieved,
        eFacebookAuthenticating,
        eFacebookNotLoggedIn,
        eFacebookAuthenticated,
        eNamePending,
        eOnline,
    };
    using EventCallback = GSSendEventCommand::GSEventCallback;
    using PageCallback = GSRequestLeaderboardCommand::RetrieveLeaderboardCallback;
    using EntryCallback = GSRequestLeaderboardEntriesCommand::RetrieveLeaderboardCallback;

    /// The backend answered when it was last asked.
    static bool IsAvailable() { return m_Instance && m_Instance->m_bGamesparksAvailable; }
    /// Available and logged in.
    static bool IsReady() { return IsAvailable() && m_Instance->m_State == STATE::eOnline; }
    static bool IsVersionSupported() { return !m_Instance || m_Instance->m_bVersionSupported; }
    static bool HasMigrated() { return m_bMigrated; }

    static const std::vector<std::string>& AchievementList() { return m_Instance->m_achievementList; }
    static bool IsAchievementEarned(std::string_view achievementName);
    static void SetPlayerName(std::string name);

    static bool CanClaimReward() { return m_Instance && m_Instance->m_CanClaimReward; }
    static void ClaimedReward() { m_Instance->m_CanClaimReward = false; }
    static int GetNumRewardConsecutiveDays() { return m_Instance ? m_Instance->m_RewardConsecutiveDays : 0; }
    static void SetNumRewardConsecutiveDays(int numDays) { m_Instance->m_RewardConsecutiveDays = numDays; }

    static void SetScore(int score);
    static void SendGameCompletedEvent(int value);
    static void SendFTUEHintEvent(std::string eventName) { SendAchievementEvent(std::move(eventName)); }
    static void SendAchievementEvent(std::string eventName, Services::Values attributes = {},
                                     EventCallback callback = {});
    static void SendSetSegmentEvent() { SendAchievementEvent("SET_DARO_SEGMENT"); }
    static void SendSetMigrateToDarOEvent() { SendAchievementEvent("MIGRATE_TO_DARO"); }

    static void RequestSecondsToLeaderboardReset(EventCallback callback);
    static void SetLeaderboardWeek(std::string week, std::string prevWeek);
    static void RequestGlobalLeaderboards(PageCallback callback);
    static void RequestCountryLeaderboards(PageCallback callback);
    static void RequestFriendLeaderboards(PageCallback callback);
    static void RequestMyBestScore(PageCallback callback);
    static void RequestMyTotalScore(PageCallback callback);
    static void RequestMyPreviousScore(EntryCallback callback);
    static void RequestMyPreviousCountryScore(EntryCallback callback);
    static std::string BuildLeaderboardName(bool isGlobal, bool isCurrent);
    /// What the game does once it learns what became of an event whose reply was lost.
    static Services::ReplyListener SettlementOf(std::string eventName);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;

    /// After a failed step of the login, once the backend answers again.
    bool IsTimeToRetry() const;
    void AwaitRetry();
    void ReloadForPrize();

    void OnAvailability(bool available);
    /// Tells the player once a run that the server cannot be reached, and why.
    static void OnUnreached(const Services::Transport::Unreached& failure);
    void OnScriptMessage(const std::string& extCode, const Services::Record& data);
    void Authenticate();
    void OnAuthenticated(const Services::Reply& reply);
    void FacebookAuthentication();
    void OnFacebookConnected();
    void RetrievePlayerDetails();
    void OnPlayerDetails(const Services::Reply& reply);
    void SendDeviceInfo();
    void SendPostLoginBatch();
    void RetrieveSupportedVersion();
    void CheckForMigration();
    void CheckForDailyReward();
    void SendPendingName();

    /// Runs a command and keeps it until it is complete.
    static void AddCommand(std::unique_ptr<GSCommandBase> command);
    void UpdateCommandList();

    static inline Ref<GameSparksManager> m_Instance;
    static inline bool m_bMigrated = false;

    STATE m_State = STATE::eNotInitialised;
    bool m_bGamesparksAvailable = false;
    bool m_bVersionSupported = true;
    bool m_bNamePending = false;
    std::optional<std::string> m_PlayerName;
    std::optional<std::string> m_PlayerCountry;
    std::vector<std::string> m_achievementList;
    bool m_CanClaimReward = false;
    int m_RewardConsecutiveDays = 0;
    std::string m_LBWeek;
    std::string m_LBPreviousWeek;
    std::vector<std::unique_ptr<GSCommandBase>> m_commandList;
    /// Real time after which a failed login step may be taken again.
    std::optional<double> m_RetryTime;
    /// Real time before which prize messages reload the hint cards no more.
    double m_NextPrizeReloadTime = 0;
    bool m_IsPrizeReloadDue = false;
};

} // namespace KVB::Dravik
