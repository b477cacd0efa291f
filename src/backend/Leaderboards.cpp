/*
 * Ranks players on an all-time best board, an all-time total board and weekly boards for the world
 * and for each country. SubmitScore and CountGame write through AddResult, which also lists each
 * weekly board as open. CloseEndedWeeks later fixes the ranks of ended weeks, grants the prizes
 * and leaves a note that TakeMessages delivers once. Requests for standings go through Ranking,
 * which picks the board and the circle of players. Everywhere the order is score first and then
 * the lower account id, so no two players share a rank.
 */
#include "backend/Leaderboards.h"

#include "backend/HintCards.h"

#include <fmt/format.h>

#include <regex>

namespace Backend::Leaderboards {
namespace {

using namespace std::chrono;

/// The wins that are counted back to back before the pace holds.
constexpr int kQuickWinsInARow = 3;

/// A match scores a whole number of tens.
constexpr int kScoreStep = 10;
// Stays below the largest 32-bit int, 2,147,483,647, so that a total can be read back as an int.
constexpr int kHighestTotal = 2'000'000'000;
constexpr int kLongestPage = 100;
// 1 January 1970 was a Thursday, so the first Monday is the 5th. Weeks counted from it turn over
// on Monday at 00:00 UTC.
constexpr sys_days kFirstMonday = 1970y / January / 5;

const std::string kBestBoard = "SCORE_LEADERBOARD";
const std::string kTotalBoard = "GLOBAL_SCORE_ALLTIME";

// 12 January 1970 at 00:00 gives week 1, and one second earlier still gives week 0.
int WeekOf(sys_seconds time) {
    return static_cast<int>(floor<weeks>(time - kFirstMonday).count());
}

/// The board of a country, or without one of the world.
std::string WeeklyBoard(const std::string& country, int week) {
    // Country FR in week 2900 gives "COUNTRY_SCORE_WEEKLY.COUNTRY.FR.WEEK.2900". These names are
    // the keys in the tables, so changing the format cuts off the rows already stored.
    return country.empty() ? fmt::format("GLOBAL_SCORE_WEEKLY.WEEK.{}", week)
                           : fmt::format("COUNTRY_SCORE_WEEKLY.COUNTRY.{}.WEEK.{}", country, week);
}

bool IsFriend(const Request& request) {
    // An account without a profile has no row here and counts as not linked.
    return request.db.One<bool>("SELECT linked FROM profiles WHERE account = ?", request.account).value_or(false);
}

struct Standing {
    AccountId account;
    int score;
    int rank;
};

/// One leaderboard as one player asks to see it.
class Ranking {
public:
    // Accepts the weekly codes with or without "_WEEKLY" and a week, and rewrites them to the one
    // form that is stored. The capture for the country is empty for a world board, which is what
    // WeeklyBoard expects. Six digits at most keep the week within the range of stoi.
    explicit Ranking(const Request& request) : m_Db(request.db), m_Account(request.account) {
        static const std::regex weekly(
            R"((?:GLOBAL_SCORE(?:_WEEKLY)?|COUNTRY_SCORE(?:_WEEKLY)?\.COUNTRY\.([A-Z]{2}))(?:\.WEEK\.(\d{1,6}))?)");
        const std::string shortCode = request.Text("leaderboardShortCode");
        if (std::smatch parts; std::regex_match(shortCode, parts, weekly)) {
            // A code that names no week means the current one.
            const int week = parts[2].matched ? std::stoi(parts[2]) : WeekOf(request.now);
            m_Board = WeeklyBoard(parts[1], week);
            m_PreviousBoard = WeeklyBoard(parts[1], week - 1);
        } else if (shortCode == kBestBoard || shortCode == kTotalBoard) {
            m_Board = shortCode;
        } else {
            throw Refusal("there is no such leaderboard");
        }

        if (!request.Flag("social"))
            return;
        // A player who is not linked is refused unless the request waives that, in which case the
        // circle holds the player alone.
        if (!IsFriend(request) && !request.Flag("dontErrorOnNotSocial"))
            throw Refusal("the player has not connected");
        // The all-time boards are asked for socially to get at the player's own row, so no friend may push it aside.
        m_Circle = IsFriend(request) && !m_PreviousBoard.empty() ? Circle::Friends : Circle::Alone;
    }

    std::optional<Standing> Own() const {
        const auto score =
            m_Db.One<int>("SELECT score FROM scores WHERE account = ? AND board = ?", m_Account, m_Board);
        if (!score)
            return std::nullopt;
        // The rank is one more than the number of players ahead within the chosen circle. A player
        // without a row on the board has no standing at all.
        return Standing{m_Account, *score, 1 + CountAhead(*score)};
    }

    std::vector<Standing> Top(int count) const {
        if (m_Circle == Circle::Alone)
            return Around(0);
        // Starts from an imaginary standing of rank 0 whose score lies above any total, so the
        // first real row gets rank 1.
        return Behind({0, std::numeric_limits<int>::max(), 0}, count);
    }

    std::vector<Standing> Around(int eachSide) const {
        const std::optional<Standing> own = Own();
        if (!own)
            return {};
        if (m_Circle == Circle::Alone)
            return {*own};
        // Ahead gives the nearest neighbour first, so its rows are turned round before the others
        // follow. With rank 5 and 2 on each side, it gives 4 and 3, and the result reads 3, 4, 5,
        // 6, 7. Near either end there are simply fewer rows.
        std::vector<Standing> standings = Ahead(*own, eachSide);
        std::ranges::reverse(standings);
        standings.push_back(*own);
        std::ranges::copy(Behind(*own, eachSide), std::back_inserter(standings));
        return standings;
    }

    Json Row(const Standing& standing) const {
        // The left joins keep the row when there was no previous week or no linked profile, and
        // leave those columns null. The all-time boards have an empty previous board, which
        // matches no row.
        auto row = m_Db.Query(
            "SELECT coalesce(accounts.name, 'Detective'), now.games, social_id, before.final_rank, before.score "
            "FROM accounts JOIN scores now ON now.account = id AND now.board = ?2 "
            "LEFT JOIN scores before ON before.account = id AND before.board = ?3 "
            "LEFT JOIN profiles ON profiles.account = id AND linked WHERE id = ?1",
            standing.account, m_Board, m_PreviousBoard);
        row.Next();
        Json values{{"rank", standing.rank},
                    {"userId", std::to_string(standing.account)},
                    {"userName", row[0].getString()},
                    {"SUBMIT_SCORE", standing.score},
                    {"GAME_COMPLETED", row[1].getInt()}};
        if (!row[2].isNull())
            values["externalIds"]["FB"] = row[2].getString();
        // The final rank is null until a board is closed, so last week's place is sent only once
        // its ranks are fixed.
        if (!row[3].isNull())
            values.update({{"PREVIOUS_RANK", row[3].getInt()}, {"PREVIOUS_SCORE", row[4].getInt()}});
        return values;
    }

    Json Reply(const std::vector<Standing>& standings) const {
        Json rows = Json::array();
        for (const Standing& standing : standings)
            rows.push_back(Row(standing));
        return {{"data", rows}};
    }

private:
    // Friends narrows the queries to rows marked as friend, and Alone skips the neighbours and
    // gives the player rank 1.
    enum class Circle { Everyone, Friends, Alone };

    // Adds the players with a higher score to those with an equal score and a lower id. If account
    // 7 has 500, accounts 3 and 9 have 500 and one other has 600, then two are ahead and account 7
    // is third.
    int CountAhead(int score) const {
        if (m_Circle == Circle::Alone)
            return 0;
        // Counting is a walk along the index, so the common case asks no more of each row than its place.
        if (m_Circle == Circle::Everyone)
            return *m_Db.One<int>("SELECT (SELECT count(*) FROM scores WHERE board = ?1 AND score > ?2) + "
                                  "(SELECT count(*) FROM scores WHERE board = ?1 AND score = ?2 AND account < ?3)",
                                  m_Board, score, m_Account);
        return *m_Db.One<int>(
            "SELECT (SELECT count(*) FROM scores WHERE board = ?1 AND friend AND score > ?2) + "
            "(SELECT count(*) FROM scores WHERE board = ?1 AND friend AND score = ?2 AND account < ?3)",
            m_Board, score, m_Account);
    }

    // Neighbours are found by walking the index from a known place, not by counting down from the top.
    std::vector<Standing> Ahead(const Standing& from, int count) const {
        // "friend >= ?2" serves both circles with one statement: 0 lets every row through, and 1
        // only friends. The order is the exact reverse of the ranking index, so the rows come
        // nearest first and the limit ends the walk early.
        return Walk("SELECT account, score FROM scores WHERE board = ?1 AND friend >= ?2 AND score >= ?3 "
                    "AND (score > ?3 OR account < ?4) ORDER BY score, account DESC LIMIT ?5",
                    from, count, -1);
    }

    // The mirror of Ahead: lower scores, or the same score with a higher id, in the order of the
    // index.
    std::vector<Standing> Behind(const Standing& from, int count) const {
        return Walk("SELECT account, score FROM scores WHERE board = ?1 AND friend >= ?2 AND score <= ?3 "
                    "AND (score < ?3 OR account > ?4) ORDER BY score DESC, account LIMIT ?5",
                    from, count, 1);
    }

    // Ranks are counted on from the starting point rather than queried, which holds because the
    // rows follow one another without gaps within the circle. The step is -1 upwards and 1
    // downwards.
    std::vector<Standing> Walk(Database::Sql sql, const Standing& from, int count, int step) const {
        std::vector<Standing> standings;
        auto rows = m_Db.Query(sql, m_Board, m_Circle == Circle::Friends, from.score, from.account, count);
        for (int rank = from.rank + step; rows.Next(); rank += step)
            standings.push_back({rows[0].getInt64(), rows[1].getInt(), rank});
        return standings;
    }

    Database& m_Db;
    AccountId m_Account;
    std::string m_Board;
    /// Empty for the all-time boards.
    std::string m_PreviousBoard;
    Circle m_Circle = Circle::Everyone;
};

// Adds one result to both all-time boards and to this week's world and home boards. The best board
// keeps the highest score, while the others add up to a ceiling: after 300 and 200, the best is
// 300 and the total 500. The friend mark is written only when a row is first made; JoinFriends
// updates the rows that exist by then.
void AddResult(const Request& request, int score, int games) {
    const bool isFriend = IsFriend(request);
    const auto add = [&](const std::string& board) {
        request.db.Run(
            "INSERT INTO scores (account, board, score, games, friend) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT DO UPDATE SET games = games + ?4, score = iif(?6, max(score, ?3), min(score + ?3, ?7))",
            request.account, board, score, games, isFriend, board == kBestBoard, kHighestTotal);
    };
    add(kBestBoard);
    add(kTotalBoard);

    const int week = WeekOf(request.now);
    const std::string home = *request.db.One<std::string>("SELECT country FROM accounts WHERE id = ?", request.account);
    // The empty string stands for the world, as WeeklyBoard takes it.
    for (const std::string& country : {std::string(), home}) {
        const std::string board = WeeklyBoard(country, week);
        // A board that has had its prizes stays closed, even if the clock is turned back.
        if (request.db.One<int>("SELECT final_rank FROM scores WHERE board = ? ORDER BY score DESC, account LIMIT 1",
                                board))
            continue;
        // Listing the board as open is what lets CloseEndedWeeks find it later; a board that is
        // already listed is left as it is.
        request.db.Run("INSERT OR IGNORE INTO open_boards VALUES (?, ?, ?)", board, week, country.empty());
        add(board);
    }
}

// Has to run inside the caller's transaction, so that the ranks, the prizes and the removal from
// the open boards take effect together or not at all. Without that, a failure halfway could leave
// prizes lost or given twice.
void Close(Database& db, const std::string& board, bool isGlobal) {
    db.Run("UPDATE scores SET final_rank = ranked.place FROM "
           "(SELECT account, row_number() OVER (ORDER BY score DESC, account) AS place FROM scores WHERE board = ?1) "
           "ranked "
           "WHERE scores.account = ranked.account AND board = ?1",
           board);
    db.Run("DELETE FROM open_boards WHERE board = ?", board);

    const Json& prizes = Rules().at(isGlobal ? "globalPrizes" : "countryPrizes");
    // Zero scores sort last and are left out, so the places here match the final ranks. With three
    // prizes and two players who scored, only two prizes are given.
    auto winners =
        db.Query("SELECT account FROM scores WHERE board = ? AND score > 0 ORDER BY score DESC, account", board);
    for (std::size_t place = 0; place < prizes.size() && winners.Next(); ++place) {
        const AccountId winner = winners[0].getInt64();
        const int prize = prizes[place];
        HintCards::Grant(db, winner, prize);
        // World and country prizes share one row for each account and add up until they are
        // announced: 10 from the world board and 5 from the country give the row (10, 5).
        db.Run("INSERT INTO prizes VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET global = global + ?2, country = "
               "country + ?3",
               winner, isGlobal ? prize : 0, isGlobal ? 0 : prize);
    }
}

} // namespace

void CloseEndedWeeks(Database& db, sys_seconds now) {
    // A first look without the write lock, since usually no week has ended. Begin below starts a
    // transaction of its own, so the caller must not have one open on this connection.
    if (!db.One<int>("SELECT 1 FROM open_boards WHERE week < ? LIMIT 1", WeekOf(now)))
        return;
    // Another process on the same file may have closed them meanwhile, so they are read again under the lock.
    SQLite::Transaction transaction = db.Begin();
    // The list is read to its end first, because Close deletes from the very table that it comes
    // from.
    std::vector<std::pair<std::string, bool>> ended;
    for (auto rows = db.Query("SELECT board, global FROM open_boards WHERE week < ?", WeekOf(now)); rows.Next();)
        ended.emplace_back(rows[0].getString(), rows[1].getInt() != 0);
    for (const auto& [board, isGlobal] : ended)
        Close(db, board, isGlobal);
    // If closing any board throws, nothing is committed and every board stays open for the next
    // call.
    transaction.commit();
}

Json TakeMessages(const Request& request) {
    // A weekly prize is shown after the notice of last week's places. Who won it earlier and stayed away gets no
    // notice.
    const auto lastWeeksScore = request.db.One<int>("SELECT score FROM scores WHERE account = ? AND board = ?",
                                                    request.account, WeeklyBoard("", WeekOf(request.now) - 1));
    Json messages = Json::array();
    // Reading and deleting in one statement means that a prize is announced once. The account is
    // the table's key, so there is at most one row.
    for (auto row = request.db.Query("DELETE FROM prizes WHERE account = ? RETURNING global, country", request.account);
         row.Next();) {
        // An empty optional compares as less than any number, so a player without a score last
        // week gets "Standalone".
        const Json data{{"rewardType", lastWeeksScore > 0 ? "WeeklyReset" : "Standalone"},
                        {"globalPrize", row[0].getInt()},
                        {"countryPrize", row[1].getInt()}};
        messages.push_back({{"extCode", "LB_RESET"}, {"data", data}});
    }
    return messages;
}

void JoinFriends(const Request& request) {
    // Marks the rows the player already has; AddResult marks later ones from the profile.
    request.db.Run("UPDATE scores SET friend = 1 WHERE account = ?", request.account);
}

Json Page(const Request& request) {
    const Ranking ranking(request);
    return ranking.Reply(ranking.Top(request.Number("entryCount", 1, kLongestPage)));
}

Json AroundMe(const Request& request) {
    const Ranking ranking(request);
    // The limit is for each side, so 50 gives up to 101 rows with the player's own.
    return ranking.Reply(ranking.Around(request.Number("entryCount", 1, kLongestPage / 2)));
}

Json OwnEntry(const Request& request) {
    const Ranking ranking(request);
    const std::optional<Standing> own = ranking.Own();
    // The reply is keyed by the code as it was asked for, not by the name of the stored board, and
    // holds an empty object for a player without a score.
    return {{request.Text("leaderboardShortCode"), own ? ranking.Row(*own) : Json::object()}};
}

Json SubmitScore(const Request& request) {
    const int score = request.Number("SUBMIT_SCORE", 0, request.limits.highestScore);
    if (score % kScoreStep != 0)
        throw Refusal("no match scores that");
    // Each login sends a score of 0, which changes nothing. A win moves the account's next due time on by one
    // shortest match; a few quick wins in a row are taken, as a lucky player may have them, but no more.
    const seconds interval = request.limits.shortestMatch;
    // With matches of 300 s, three wins at time 1000 move the due time to 1300, 1600 and 1900. A
    // fourth at 1000 would find it 900 s ahead, more than the 600 allowed, so no row changes and
    // it is refused; at 1300 it is taken. An interval of 0 turns the pace off.
    if (score > 0 && interval > seconds::zero() &&
        !request.db.Run("INSERT INTO paces (account, due) VALUES (?1, ?2 + ?3) "
                        "ON CONFLICT DO UPDATE SET due = max(due, ?2) + ?3 WHERE max(due, ?2) - ?2 <= ?4",
                        request.account, request.now.time_since_epoch().count(), interval.count(),
                        (kQuickWinsInARow - 1) * interval.count()))
        throw Refusal("no more wins are counted so soon");
    AddResult(request, score, 0);
    return Json::object();
}

Json CountGame(const Request& request) {
    // Games are counted apart from scores: this adds no points, and SubmitScore adds no game, so a
    // match that sends both is not counted twice.
    AddResult(request, 0, request.Number("GAME_COMPLETED", 0, 1));
    return Json::object();
}

Json ResetTime(const Request& request) {
    const int week = WeekOf(request.now);
    // Seconds until next Monday at 00:00 UTC: exactly at the start of a week this is 604,800, and
    // it never reaches 0.
    return {{"NEXT_LB_RESET_TIME", seconds(kFirstMonday + weeks(week + 1) - request.now).count()},
            {"CURRENT_LB_RESET_TIME", week},
            {"CURR_WEEK_LB", std::to_string(week)},
            {"PREV_WEEK_LB", std::to_string(week - 1)}};
}

} // namespace Backend::Leaderboards
