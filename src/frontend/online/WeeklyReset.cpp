/*
 * Polls the backend for the leaderboard's reset period, announces last week's ranks once per
 * period and holds prizes back until they may be shown. A new period leads to two rank requests;
 * the notice is due when both ranks have arrived, and closing it sends an event that lets a weekly
 * prize through. The preferences carry the last announced period and the unseen prize across runs.
 * ShowPopUp uses up the ranks, so it belongs after CheckForResetNotification has returned true.
 */
#include "frontend/online/WeeklyReset.h"

#include "engine/platform/Localize.h"
#include "engine/platform/PreferenceStore.h"
#include "frontend/online/LeaderboardDisplayScript.h"
#include "shell/MainController.h"

namespace KVB::Dravik {
namespace {

constexpr std::string_view kNoticedPeriod = "CURRENT_LB_RESET_TIME";
// Hints that the player has not yet acknowledged; 0 means that nothing is waiting.
constexpr std::string_view kUnseenPrize = "RewardPrize";

// Saves on each call, because both keys decide what the next run still has to show.
void Remember(std::string_view key, int value) {
    Prefs().SetInt(key, value);
    Prefs().Save();
}

} // namespace

REGISTER_TYPE(LeaderboardNotificationPopupController);
REGISTER_TYPE(LeaderboardRewardMessageHandler);
REGISTER_TYPE(RewardPopupController);

void MenuNotice::Describe(Fields<MenuNotice>& fields) {
    fields.Inherit<MenuPopup>();
    fields.Add("m_MessageText", &MenuNotice::m_MessageText).Required();
}

void MenuNotice::OpenWith(std::string term, std::initializer_list<std::pair<std::string, std::string>> parameters) {
    for (const auto& [name, value] : parameters)
        m_MessageText->SetParameter(name, value);
    m_MessageText->SetTerm(std::move(term));
    Open();
}

void LeaderboardNotificationPopupController::Describe(Fields<LeaderboardNotificationPopupController>& fields) {
    fields.Inherit<MenuNotice>();
    fields.Operation("OnLBNotificationClose", &LeaderboardNotificationPopupController::OnLBNotificationClose);
}

bool LeaderboardNotificationPopupController::CheckForResetNotification() {
    if (m_MyPreviousGlobalRank && m_MyPreviousCountryRank)
        return true;
    // The next time moves only when a request goes out, so a manager that is not ready is tried
    // again at the next call. A request sent at 10 s blocks others until after 70 s.
    if (Time::Now() > m_NextCheckTime && GameSparksManager::IsReady()) {
        m_NextCheckTime = Time::Now() + m_CheckTimeInterval;
        GameSparksManager::RequestSecondsToLeaderboardReset(
            {this, &LeaderboardNotificationPopupController::OnLBResetTimeResponseCB});
    }
    return false;
}

void LeaderboardNotificationPopupController::OnLBResetTimeResponseCB(bool bHasErrors,
                                                                     const Services::Record& responseData) {
    m_CurrentLBResetPeriod = responseData.GetInt("CURRENT_LB_RESET_TIME").value_or(-1);
    // Both ranks start over before any return. A global rank that came alone is dropped here and
    // cannot be paired with a country rank from another period.
    m_MyPreviousGlobalRank = m_MyPreviousCountryRank = std::nullopt;
    if (bHasErrors)
        return Log::Info("OnLBResetTimeResponseCB - ERROR");
    Log::Info("Current LB Time = {}", m_CurrentLBResetPeriod);
    KeepLeaderboardWeeks(responseData);

    // With 7 stored as announced, an answer of 7 stops here and 8 goes on to the rank requests. A
    // missing field became -1 and stops here too.
    if (m_CurrentLBResetPeriod <= 0 || m_CurrentLBResetPeriod == Prefs().GetInt(kNoticedPeriod, -1))
        return;
    GameSparksManager::RequestMyPreviousScore(KeepRankIn(m_MyPreviousGlobalRank, "OnMyScoreReceivedCB"));
    GameSparksManager::RequestMyPreviousCountryScore(KeepRankIn(m_MyPreviousCountryRank, "OnMyCountryScoreReceivedCB"));
}

// `rank` is captured by reference and written when the answer arrives, so it must be a field of
// this object, not a local.
GameSparksManager::EntryCallback LeaderboardNotificationPopupController::KeepRankIn(std::optional<std::string>& rank,
                                                                                    const char* logName) {
    return {this, [&rank, logName](bool bHasErrors, const GSRequestLeaderboardEntriesCommand::Rows& rows) {
                Log::Info("{} called: {}", logName, bHasErrors ? "True" : "False");
                // No score, or one of "0", leaves the rank empty, and the notice needs both ranks.
                if (rows.size() == 1 && !rows[0].m_Score.empty() && rows[0].m_Score != "0")
                    rank = rows[0].m_Rank;
            }};
}

void LeaderboardNotificationPopupController::ShowPopUp() {
    // Marked before opening, so the period counts as announced even if the notice is never closed.
    Remember(kNoticedPeriod, m_CurrentLBResetPeriod);
    // std::exchange also empties the fields, so CheckForResetNotification stops returning true.
    OpenWith("Leaderboards/WeekResetBoth",
             {{"LeaderboardGlobalPosition", std::exchange(m_MyPreviousGlobalRank, {}).value_or("")},
              {"LeaderboardNationalPosition", std::exchange(m_MyPreviousCountryRank, {}).value_or("")}});
}

void LeaderboardNotificationPopupController::OnLBNotificationClose() {
    Bus().SendEvent("LeaderboardResetNotificationClosed");
    Close();
}

void LeaderboardRewardMessageHandler::OnFirstFrame() {
    MainController::SetLeaderboardRewardMsgHandler(this);
    // A count left from an earlier run makes the prize pending again. m_standaloneReward starts as
    // true, so that prize waits for no notice.
    m_rewardReceived = Prefs().GetInt(kUnseenPrize) != 0;
    Bus().RegisterListener("RewardReceived", {this, &LeaderboardRewardMessageHandler::HandleRewardReceived});
    Bus().RegisterListener("LeaderboardResetNotificationClosed",
                           {this, &LeaderboardRewardMessageHandler::OnNoticeClosed});
}

void LeaderboardRewardMessageHandler::OnDisabled() {
    Bus().UnregisterListener("RewardReceived", {this, &LeaderboardRewardMessageHandler::HandleRewardReceived});
    Bus().UnregisterListener("LeaderboardResetNotificationClosed",
                             {this, &LeaderboardRewardMessageHandler::OnNoticeClosed});
}

void LeaderboardRewardMessageHandler::HandleRewardReceived(const Payload& reward) {
    // any_cast on a pointer gives null for a payload of another type, which is then dropped
    // without an exception.
    const auto* data = std::any_cast<Services::Record>(&reward);
    if (!data || !*data)
        return;
    m_rewardReceived = true;
    // Another or missing type leaves m_standaloneReward as it was.
    if (const auto type = data->GetString("rewardType"); type == "WeeklyReset" || type == "Standalone")
        m_standaloneReward = type == "Standalone";
    // A missing part counts as 0 and each is held to 1,000,000, so the sum cannot overflow. Parts
    // of -4 and 2 store 2.
    const auto prize = [data](std::string_view key) { return std::clamp(data->GetInt(key).value_or(0), 0, 1'000'000); };
    m_rewardedHintCount = prize("globalPrize") + prize("countryPrize");
    Remember(kUnseenPrize, m_rewardedHintCount);
}

bool LeaderboardRewardMessageHandler::CheckForReceivedRewards() const {
    return (m_standaloneReward || m_displayedLeaderboardPopUp) && GameSparksManager::IsReady() && m_rewardReceived;
}

void RewardPopupController::Describe(Fields<RewardPopupController>& fields) {
    fields.Inherit<MenuNotice>();
    fields.Operation("OnRewardNotificationClose", &RewardPopupController::OnRewardNotificationClose);
}

void RewardPopupController::ShowPopUp(int hintCount) {
    OpenWith("Leaderboards/Leaderboard_Prize",
             {{"Prize_Count", std::to_string(Prefs().GetInt(kUnseenPrize, hintCount))}});
}

void RewardPopupController::OnRewardNotificationClose() {
    // The stored 0 keeps the prize from returning in the next run, ConfirmReceived in this one.
    Remember(kUnseenPrize, 0);
    MainController::LeaderboardRewardMsgHandler()->ConfirmReceived();
    Close();
}

} // namespace KVB::Dravik
