#pragma once

#include "online/account/GSCommands.h"

namespace KVB::Dravik {

/// Fetches the top of a leaderboard and, where the player is not among them, a separator and the player's neighbours.
class GSRequestLeaderboardCommand final : public GSCommandBase {
public:
    /// The separator is empty throughout; the rows after it have no count of games, previous rank or previous score.
    struct leaderboardData {
        bool m_isLocalPlayer = false;
        /// With a point after it: "7.".
        std::string m_Rank;
        std::string m_Name;
        std::string m_Score;
        std::string m_FacebookID;
        std::string m_GamesPlayedCount;
        std::string m_PreviousRank;
        std::string m_PreviousScore;
    };
    using Rows = std::vector<leaderboardData>;
    /// Whether there were errors, and the rows.
    using RetrieveLeaderboardCallback = Listener<bool, const Rows&>;
    enum class Circle { Everyone, FriendsOnly, PlayerOnly };

    GSRequestLeaderboardCommand(std::string boardName, Circle circle, RetrieveLeaderboardCallback callback);

private:
    static constexpr int m_NumberPlayersToRetrieveFromLeaderboard = 30;
    static constexpr int m_NumberPlayersToShowInLeaderboard = 20;
    static constexpr int m_NumberAroundMePlayersToRetrieveFromLeaderboard = 2;

    void Execute() override;
    void Request(std::string_view request, int entryCount, Services::ReplyListener onReply) const;
    void OnPage(const Services::Reply& reply);
    void OnAroundMe(const Services::Reply& reply);
    leaderboardData& AddRow(const Services::Record& row);
    void ReturnLeaderboard(bool bHasErrors);

    RetrieveLeaderboardCallback m_Callback;
    Rows m_LeaderboardDataList;
    std::string m_BoardName;
    bool m_FriendsOnly;
    bool m_PlayerOnly;
    int m_LastRank = 0;
};

/// Fetches the player's own entry on a leaderboard: one row, or none.
class GSRequestLeaderboardEntriesCommand final : public GSCommandBase {
public:
    struct leaderboardData {
        std::string m_Rank;
        std::string m_Name;
        std::string m_Score;
    };
    using Rows = std::vector<leaderboardData>;
    using RetrieveLeaderboardCallback = Listener<bool, const Rows&>;

    GSRequestLeaderboardEntriesCommand(std::string boardName, RetrieveLeaderboardCallback callback)
        : m_Callback(std::move(callback)), m_BoardName(std::move(boardName)) {}

private:
    void Execute() override;
    void OnReply(const Services::Reply& reply);

    RetrieveLeaderboardCallback m_Callback;
    std::string m_BoardName;
};

} // namespace KVB::Dravik
