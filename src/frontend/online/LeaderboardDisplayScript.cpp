/*
 * Fills three leaderboard lists from GameSparks replies, switches between them and counts down to
 * the weekly reset. Request finds a tab in kTabs and sends its query; the reply goes to
 * PopulateLeaderboard, which brings that tab forward, rebuilds its rows and scrolls to the player.
 * The tab name is the common key: it selects the query, the scroll view, the UI state and the
 * remembered position. Disabling the pop-up removes the rows, while the remembered positions stay.
 */
#include "frontend/online/LeaderboardDisplayScript.h"

#include "engine/platform/Localisation.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "frontend/online/LeaderboardEntry.h"
#include "kit/CoroutineExecutor.h"
#include "kit/ui/UICanvasStateMachine.h"
#include "online/DravikAnalytics.h"
#include "online/social/FacebookController.h"
#include "shell/MainController.h"

namespace KVB::Dravik {
namespace {

// The name doubles as a UI state and is compared as text in ScrollRectOf, so a renamed tab has to
// change there too. The request is a plain function pointer, which takes static functions but no
// bound object.
struct Tab {
    std::string_view name;
    void (*request)(GameSparksManager::PageCallback);
    PlatformAnalytics::Value pressed;
};

constexpr std::array<Tab, 3> kTabs{{
    {"Friends", GameSparksManager::RequestFriendLeaderboards, PlatformAnalytics::Value::LeaderboardFriendsTabPressed},
    {"Global", GameSparksManager::RequestGlobalLeaderboards, PlatformAnalytics::Value::LeaderboardGlobalTabPressed},
    {"Country", GameSparksManager::RequestCountryLeaderboards, PlatformAnalytics::Value::LeaderboardCountryTabPressed},
}};

// Null for names that are no tab, such as the UI state "StatusMessage". The result points into a
// constant table, so a callback may keep it for as long as it likes.
const Tab* FindTab(std::string_view name) {
    const auto found = std::ranges::find(kTabs, name, &Tab::name);
    return found == kTabs.end() ? nullptr : &*found;
}

} // namespace

REGISTER_TYPE(LeaderboardDisplayScript);

void LeaderboardDisplayScript::Describe(Fields<LeaderboardDisplayScript>& fields) {
    fields.Add("m_RowTemplate", &LeaderboardDisplayScript::m_RowTemplate).Required();
    fields.Add("m_GlobalScrollRect", &LeaderboardDisplayScript::m_GlobalScrollRect).Required();
    fields.Add("m_CountryScrollRect", &LeaderboardDisplayScript::m_CountryScrollRect).Required();
    fields.Add("m_FriendsScrollRect", &LeaderboardDisplayScript::m_FriendsScrollRect).Required();
    fields.Add("m_FacebookConnectPanel", &LeaderboardDisplayScript::m_FacebookConnectPanel).Required();
    fields.Add("m_ResetCountdownText", &LeaderboardDisplayScript::m_ResetCountdownText).Required();
    fields.Add("m_UI", &LeaderboardDisplayScript::m_UI).Required();
    fields.Operation("OnLeaderboardTabPressed", &LeaderboardDisplayScript::OnLeaderboardTabPressed);
}

void LeaderboardDisplayScript::OnEnabled() {
    // Stays up until a reply with rows brings a tab forward.
    ShowTab("StatusMessage");
    Bus().RegisterListener("FBConnected", {this, &LeaderboardDisplayScript::OnFacebookConnected});
    // An end that is already reached keeps the countdown hidden in OnFrame until the reply sets a
    // real one.
    m_ResetCountdownEnd = Time::UtcNow();
    m_ResetCountdownText->Self().SetActive(false);
    GameSparksManager::RequestSecondsToLeaderboardReset({this, &LeaderboardDisplayScript::OnLBResetTimeResponseCB});
}

void LeaderboardDisplayScript::OnDisabled() {
    for (const Tab& tab : kTabs)
        RemoveRows(tab.name);
    m_UI->SetState("StatusMessage");
    // Pictures for the rows may still be on their way.
    if (const auto executor = Scenes::FindFirst<Utils::CoroutineExecutor>())
        executor->GlobalStopAllCoroutines();
    // Pairs with the registration in OnEnabled, which runs at each opening.
    Bus().UnregisterListener("FBConnected", {this, &LeaderboardDisplayScript::OnFacebookConnected});
}

void LeaderboardDisplayScript::OnFrame() {
    const std::int64_t left = (m_ResetCountdownEnd - Time::UtcNow()).count();
    m_ResetCountdownText->Self().SetActive(left > 0);
    // Days come unpadded and the rest with two digits: 93784 seconds are shown as 1:02:03:04 after
    // the label.
    if (left > 0)
        m_ResetCountdownText->SetText(fmt::format("{} {}:{:02}:{:02}:{:02}",
                                                  Localisation::Translate("Leaderboards/WeeklyScoreResetTimer"),
                                                  left / 86400, left / 3600 % 24, left / 60 % 60, left % 60));
}

void LeaderboardDisplayScript::OnLBResetTimeResponseCB(bool bHasErrors, const Services::Record& responseData) {
    if (bHasErrors)
        return Log::Info("OnLBResetTimeResponseCB - ERROR");
    // A missing time counts as 0, which puts the end at the present moment and so shows no
    // countdown.
    const int seconds = responseData.GetInt("NEXT_LB_RESET_TIME").value_or(0);
    Log::Info("LB Time = {}", seconds);
    m_ResetCountdownEnd = Time::UtcNow() + std::chrono::seconds(seconds);
    KeepLeaderboardWeeks(responseData);
}

void LeaderboardDisplayScript::OnFacebookConnected() {
    // The state stays the same; the call is made because ShowTab also decides about the connect
    // panel, which has to go once the player is logged in.
    ShowTab(m_UI->State());
    for (const Tab& tab : kTabs)
        Request(tab.name);
}

void LeaderboardDisplayScript::Request(std::string_view tabName) {
    const Tab* tab = FindTab(tabName);
    if (!tab)
        return;
    // Captures the table entry and not tabName, which is only a view and may point to text that is
    // gone when the reply comes. After an error the rows already shown are left alone.
    tab->request({this, [this, tab](bool bHasErrors, const GSRequestLeaderboardCommand::Rows& rows) {
                      Log::Info("{} Leaderboard callback called: {}", tab->name, bHasErrors ? "True" : "False");
                      if (IsLive() && !bHasErrors)
                          PopulateLeaderboard(rows, tab->name);
                  }});
}

void LeaderboardDisplayScript::PopulateLeaderboard(const GSRequestLeaderboardCommand::Rows& rows,
                                                   std::string_view tabName) {
    if (tabName == "Friends")
        Log::Info("received friends leaderboard data");
    ShowTab(tabName);
    // Clears first, so that a repeated reply replaces the list and does not add to it.
    RemoveRows(tabName);
    for (int index = 0; index < std::min<int>(rows.size(), m_MaximumNumberInLeaderboard); ++index) {
        const GSRequestLeaderboardCommand::leaderboardData& row = rows[index];
        Clone(m_RowTemplate, ScrollRectOf(tabName).Content())
            ->PopulateLeaderboardEntry(row.m_Rank, row.m_Name, row.m_Score, row.m_isLocalPlayer, index % 2 == 1,
                                       row.m_FacebookID);
        // The cast comes before the division, which would otherwise drop the fraction: index 5 of
        // 20 rows gives 0.25, the first row 0.
        if (row.m_isLocalPlayer)
            m_PlayerLeaderboardScrollPosition[std::string(tabName)] = static_cast<float>(index) / rows.size();
    }
    CenterLeaderboardOnPlayer(tabName);
}

void LeaderboardDisplayScript::OnLeaderboardTabPressed(std::string_view tabName) {
    ShowTab(tabName);
    if (const Tab* tab = FindTab(tabName))
        DravikAnalytics::SendUIInteractionEvent(tab->pressed);
    CenterLeaderboardOnPlayer(tabName);
}

void LeaderboardDisplayScript::CenterLeaderboardOnPlayer(std::string_view tabName) {
    // ScrollRectOf answers an unknown name with the global list, so without this check that list
    // would be moved by mistake.
    if (!FindTab(tabName))
        return;
    // The list must have its new length before a place in it means anything.
    Layout::Flush();
    // A tab in which the player has not been seen has no entry yet; the lookup adds one with 0,
    // the place of the first row.
    ScrollRectOf(tabName).SetFraction(m_PlayerLeaderboardScrollPosition[std::string(tabName)]);
}

void LeaderboardDisplayScript::ShowTab(std::string_view tabName) {
    m_FacebookConnectPanel->SetActive(tabName == "Friends" && !MainController::Facebook()->IsLoggedIn());
    m_UI->SetState(std::string(tabName));
}

ScrollView& LeaderboardDisplayScript::ScrollRectOf(std::string_view tabName) const {
    return *(tabName == "Friends"   ? m_FriendsScrollRect
             : tabName == "Country" ? m_CountryScrollRect
                                    : m_GlobalScrollRect);
}

void LeaderboardDisplayScript::RemoveRows(std::string_view tabName) const {
    for (const Ref<Object>& row : ScrollRectOf(tabName).Content()->Children()) {
        // Hidden first, so that the row is out of sight even if its destruction takes effect
        // later.
        row->SetActive(false);
        row->Destroy();
    }
}

// Uses nothing of the pop-up, so other code that gets such a reply can call it. A name missing
// from the reply is stored as "UNKNOWN".
void KeepLeaderboardWeeks(const Services::Record& responseData) {
    GameSparksManager::SetLeaderboardWeek(responseData.GetString("CURR_WEEK_LB").value_or("UNKNOWN"),
                                          responseData.GetString("PREV_WEEK_LB").value_or("UNKNOWN"));
}

} // namespace KVB::Dravik
