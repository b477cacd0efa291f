#pragma once

#include "frontend/menu/MenuPopups.h"
#include "online/GameSparksManager.h"

#include <any>

namespace Engine {
class Localize;
}

namespace KVB::Dravik {

/// A pop-up of the main menu with one translated message.
class MenuNotice : public MenuPopup {
public:
    static void Describe(Fields<MenuNotice>& fields);

protected:
    void OpenWith(std::string term, std::initializer_list<std::pair<std::string, std::string>> parameters);

private:
    Ref<Localize> m_MessageText;
};

/// Tells the player, once, where they finished last week.
class LeaderboardNotificationPopupController final : public MenuNotice {
public:
    static void Describe(Fields<LeaderboardNotificationPopupController>& fields);

    /// Whether the notice is due. Asking keeps it up to date: about once a minute it asks the backend in turn.
    bool CheckForResetNotification();
    void ShowPopUp();
    void OnLBNotificationClose();

private:
    static constexpr double m_CheckTimeInterval = 60;

    void OnLBResetTimeResponseCB(bool bHasErrors, const Services::Record& responseData);
    GameSparksManager::EntryCallback KeepRankIn(std::optional<std::string>& rank, const char* logName);

    double m_NextCheckTime = 0;
    int m_CurrentLBResetPeriod = -1;
    /// The notice is due while both are known.
    std::optional<std::string> m_MyPreviousGlobalRank, m_MyPreviousCountryRank;
};

/// Takes the backend's prize messages whenever they come, and keeps a prize until the player has seen it.
class LeaderboardRewardMessageHandler final : public Component {
public:
    /// A weekly prize waits until the notice of last week's places has been closed.
    bool CheckForReceivedRewards() const;
    int RewardedHintCount() const { return m_rewardedHintCount; }
    void ConfirmReceived() { m_rewardReceived = false; }
    void ResetViewedLeaderboardPopUp() { m_displayedLeaderboardPopUp = false; }

private:
    void OnFirstFrame() override;
    void OnDisabled() override;
    void HandleRewardReceived(const std::any& reward);
    void OnNoticeClosed() { m_displayedLeaderboardPopUp = true; }

    bool m_rewardReceived = false;
    bool m_standaloneReward = true;
    bool m_displayedLeaderboardPopUp = false;
    int m_rewardedHintCount = 0;
};

/// Shows a prize.
class RewardPopupController final : public MenuNotice {
public:
    static void Describe(Fields<RewardPopupController>& fields);

    /// A prize from an earlier run comes without its count, so the stored one goes first.
    void ShowPopUp(int hintCount);
    void OnRewardNotificationClose();
};

} // namespace KVB::Dravik
