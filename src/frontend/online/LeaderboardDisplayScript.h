#pragma once

#include "online/GameSparksManager.h"

namespace Engine {
class ScrollView;
class Text;
} // namespace Engine

namespace KVB::UI {
class UICanvasStateMachine;
}

namespace KVB::Dravik {

class LeaderboardEntry;

/// This week's leaderboards on three tabs, "Global", "Country" and "Friends", and the time left until the week turns.
class LeaderboardDisplayScript final : public Component {
public:
    static void Describe(Fields<LeaderboardDisplayScript>& fields);

    /// Asks for the rows of a tab, which are shown if the pop-up is open when they arrive.
    void Request(std::string_view tabName);
    void PopulateLeaderboard(const GSRequestLeaderboardCommand::Rows& rows, std::string_view tabName);
    void OnLeaderboardTabPressed(std::string_view tabName);
    void CenterLeaderboardOnPlayer(std::string_view tabName);

private:
    static constexpr int m_MaximumNumberInLeaderboard = 26;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnFacebookConnected();
    void OnLBResetTimeResponseCB(bool bHasErrors, const Services::Record& responseData);
    void ShowTab(std::string_view tabName);
    ScrollView& ScrollRectOf(std::string_view tabName) const;
    void RemoveRows(std::string_view tabName) const;

    Ref<LeaderboardEntry> m_RowTemplate;
    Ref<ScrollView> m_GlobalScrollRect;
    Ref<ScrollView> m_CountryScrollRect;
    Ref<ScrollView> m_FriendsScrollRect;
    Ref<Object> m_FacebookConnectPanel;
    Ref<Text> m_ResetCountdownText;
    Ref<KVB::UI::UICanvasStateMachine> m_UI;

    std::chrono::sys_seconds m_ResetCountdownEnd;
    /// By tab: how far down its list the player was last seen.
    std::map<std::string, float> m_PlayerLeaderboardScrollPosition;
};

/// Keeps the names of this week and the last, which a reply to the request for the reset time carries.
void KeepLeaderboardWeeks(const Services::Record& responseData);

} // namespace KVB::Dravik
