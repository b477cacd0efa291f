/*
 * Fetches leaderboard rows and hands them to a callback as display text. The larger command asks
 * for the top page first and, if the local player is not on it, sends a second request for the
 * rows around the player. Both replies add to the same row list, and m_LastRank carries the end of
 * the first page over to the second. Each path ends in ReturnLeaderboard, which completes the
 * command before calling back.
 */
#include "online/account/LeaderboardCommands.h"

#include "shell/MainController.h"
#include "shell/PreferencesController.h"

#include <ranges>

namespace KVB::Dravik {

using Services::BackendClient;
using Services::Record;
using Services::Reply;

namespace {

// A row without a userId compares as an empty optional and so does not match.
bool IsLocalPlayer(const Record& row) {
    return row.GetString("userId") == MainController::Preferences().PlayerID();
}

} // namespace

// PlayerOnly sets both flags, so it sends the social filter as FriendsOnly does, but asks for a
// single entry.
GSRequestLeaderboardCommand::GSRequestLeaderboardCommand(std::string boardName, Circle circle,
                                                         RetrieveLeaderboardCallback callback)
    : m_Callback(std::move(callback)), m_BoardName(std::move(boardName)), m_FriendsOnly(circle != Circle::Everyone),
      m_PlayerOnly(circle == Circle::PlayerOnly) {}

void GSRequestLeaderboardCommand::Execute() {
    // Running the command again must not append to the rows of the previous run.
    m_LeaderboardDataList.clear();
    Request("LeaderboardData", m_PlayerOnly ? 1 : m_NumberPlayersToRetrieveFromLeaderboard,
            {this, &GSRequestLeaderboardCommand::OnPage});
}

void GSRequestLeaderboardCommand::Request(std::string_view request, int entryCount,
                                          Services::ReplyListener onReply) const {
    BackendClient::Instance().Send(request,
                                   {{"leaderboardShortCode", m_BoardName},
                                    {"entryCount", entryCount},
                                    {"social", m_FriendsOnly},
                                    {"dontErrorOnNotSocial", true}},
                                   std::move(onReply));
}

void GSRequestLeaderboardCommand::OnPage(const Reply& reply) {
    // The list is still empty here, so a failed first request delivers no rows.
    if (reply.HasErrors())
        return ReturnLeaderboard(true);
    Log::Info("Leaderboard retrieved Successfully...");

    const std::vector<Record> rows = reply.fields.GetRecords("data");
    const bool found = std::ranges::any_of(rows, IsLocalPlayer);
    // The whole page is searched before it is cut. A player in row 25 is found and all 30 rows are
    // kept; if the player is in none of the 30, the first 20 are kept and the neighbours follow.
    const int limit = found ? m_NumberPlayersToRetrieveFromLeaderboard : m_NumberPlayersToShowInLeaderboard;
    for (const Record& row : rows | std::views::take(limit)) {
        leaderboardData& added = AddRow(row);
        added.m_GamesPlayedCount = row.GetString("GAME_COMPLETED").value_or("0");
        added.m_PreviousRank = row.GetString("PREVIOUS_RANK").value_or("-1");
        added.m_PreviousScore = row.GetString("PREVIOUS_SCORE").value_or("0");
        // After the loop this holds the rank of the last row kept, which OnAroundMe uses as its
        // threshold.
        m_LastRank = row.GetInt("rank").value_or(0);
    }
    if (found)
        return ReturnLeaderboard(false);

    // A default-built row is the separator; it has to go in before the neighbours arrive.
    m_LeaderboardDataList.emplace_back();
    Request("AroundMeLeaderboard", m_NumberAroundMePlayersToRetrieveFromLeaderboard,
            {this, &GSRequestLeaderboardCommand::OnAroundMe});
}

void GSRequestLeaderboardCommand::OnAroundMe(const Reply& reply) {
    Log::Write(LogType::Log,
               reply.HasErrors() ? "Error Retrieving leaderboard..." : "Leaderboard retrieved Successfully...");
    // Drops neighbours that the top rows already cover: with a last rank of 20, a row ranked 20 is
    // skipped and one ranked 21 is added. A row without a rank is skipped too, as an empty
    // optional is less than any number.
    for (const Record& row : reply.fields.GetRecords("data"))
        if (row.GetInt("rank") > m_LastRank)
            AddRow(row);
    // On an error the callback still gets the top rows and the separator, along with the error
    // flag.
    ReturnLeaderboard(reply.HasErrors());
}

// The returned reference points into the vector, so it is valid just until the next row is added.
// OnPage uses it at once to fill in the remaining fields.
GSRequestLeaderboardCommand::leaderboardData& GSRequestLeaderboardCommand::AddRow(const Record& row) {
    leaderboardData& added = m_LeaderboardDataList.emplace_back();
    added.m_isLocalPlayer = IsLocalPlayer(row);
    added.m_Rank = row.GetString("rank").value_or("") + ".";
    added.m_Name = row.GetString("userName").value_or("");
    added.m_Score = row.GetString("SUBMIT_SCORE").value_or("0");
    added.m_FacebookID = row.GetRecord("externalIds").GetString("FB").value_or("");
    Log::Info("Rank:{} Name:{} \n Score:{}", added.m_Rank, added.m_Name, added.m_Score);
    return added;
}

void GSRequestLeaderboardCommand::ReturnLeaderboard(bool bHasErrors) {
    Complete();
    std::exchange(m_Callback, {})(bHasErrors, m_LeaderboardDataList);
}

void GSRequestLeaderboardEntriesCommand::Execute() {
    BackendClient::Instance().Send("GetLeaderboardEntries", {{"leaderboardShortCode", m_BoardName}},
                                   {this, &GSRequestLeaderboardEntriesCommand::OnReply});
}

void GSRequestLeaderboardEntriesCommand::OnReply(const Reply& reply) {
    Rows rows;
    if (!reply.HasErrors()) {
        Log::Info("GetLeaderboardEntriesRequest retrieved Successfully...");
        const Record entry = reply.fields.GetRecord(m_BoardName);
        // An entry without a score counts as no entry, and the callback gets an empty list. The
        // rank is passed on without the point that AddRow appends.
        if (const std::optional<std::string> score = entry.GetString("SUBMIT_SCORE"))
            rows.push_back({entry.GetString("rank").value_or(""), entry.GetString("userName").value_or(""), *score});
    }
    Complete();
    std::exchange(m_Callback, {})(reply.HasErrors(), rows);
}

} // namespace KVB::Dravik
