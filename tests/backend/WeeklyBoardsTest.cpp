#include "backend/Secrets.h"
#include "backend/Service.h"
#include "engine/core/Paths.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Backend {
namespace {

using namespace std::chrono;
using testing::ElementsAre;
using testing::IsEmpty;

/// The backend alone on a calendar of the test's, beginning on a Wednesday at noon.
class WeeklyBoards : public testing::Test {
protected:
    /// An account of a device of that region, which logs in as the game does: it posts a score of 0.
    struct Player {
        Player(WeeklyBoards& backend, const std::string& name, const std::string& region) : backend(backend) {
            token = backend.Ask(
                "",
                {{"request", "DeviceAuthentication"}, {"deviceSecret", HashOf(name)}, {"region", region}})["authToken"];
            Ask({{"request", "ChangeUserDetails"}, {"displayName", name}});
            Score(0);
        }

        nlohmann::json Ask(nlohmann::json fields) const { return backend.Ask(token, std::move(fields)); }
        void Score(int score) const {
            EXPECT_FALSE(Ask({{"request", "LogEvent"}, {"eventKey", "SUBMIT_SCORE"}, {"SUBMIT_SCORE", score}})
                             .contains("error"));
        }
        int HintCards() const { return Ask({{"request", "AccountDetails"}})["virtualGoods"]["HINT_CARD"]; }
        /// The prize messages that the next look at the account hands over, as text.
        std::vector<std::string> Prizes() const {
            std::vector<std::string> prizes;
            const nlohmann::json details = Ask({{"request", "AccountDetails"}});
            for (const nlohmann::json& message : details["messages"])
                prizes.push_back(message["data"].dump());
            return prizes;
        }
        /// Name and rank of each row of a page of that board, as this player sees it.
        std::vector<std::string> Page(const std::string& board, const char* request = "LeaderboardData",
                                      int count = 10) const {
            std::vector<std::string> rows;
            const nlohmann::json reply =
                Ask({{"request", request}, {"leaderboardShortCode", board}, {"entryCount", count}});
            for (const nlohmann::json& row : reply["data"]) {
                rows.push_back(fmt::format("{} {} {}", row["userName"].get<std::string>(), row["rank"].get<int>(),
                                           row["SUBMIT_SCORE"].get<int>()));
                if (row.contains("PREVIOUS_RANK"))
                    rows.back() +=
                        fmt::format(" was {} {}", row["PREVIOUS_RANK"].get<int>(), row["PREVIOUS_SCORE"].get<int>());
            }
            return rows;
        }

        WeeklyBoards& backend;
        std::string token;
    };

    nlohmann::json Ask(const std::string& token, const nlohmann::json& fields) {
        return nlohmann::json::parse(service.Handle(token, fields.dump()));
    }

    sys_seconds now = sys_days(2030y / January / 2) + 12h;
    Service service{Engine::Paths::Data() / "backend.db", [this] { return now; }};
};

TEST_F(WeeklyBoards, RankByScoreAndThenByTheOlderAccountOnEveryBoard) {
    const Player ada(*this, "Ada", "GB"), bob(*this, "Bob", "GB"), cy(*this, "Cy", "DE"), dee(*this, "Dee", "DE");
    ada.Score(300);
    bob.Score(200);
    bob.Score(100);
    cy.Score(400);

    EXPECT_THAT(dee.Page("GLOBAL_SCORE_WEEKLY"), ElementsAre("Cy 1 400", "Ada 2 300", "Bob 3 300", "Dee 4 0"));
    EXPECT_THAT(dee.Page("COUNTRY_SCORE_WEEKLY.COUNTRY.GB"), ElementsAre("Ada 1 300", "Bob 2 300"));
    EXPECT_THAT(dee.Page("SCORE_LEADERBOARD"), ElementsAre("Cy 1 400", "Ada 2 300", "Bob 3 200", "Dee 4 0"));
    EXPECT_THAT(dee.Page("GLOBAL_SCORE_ALLTIME"), ElementsAre("Cy 1 400", "Ada 2 300", "Bob 3 300", "Dee 4 0"));
    EXPECT_THAT(ada.Page("GLOBAL_SCORE_WEEKLY", "AroundMeLeaderboard", 1),
                ElementsAre("Cy 1 400", "Ada 2 300", "Bob 3 300"));
    EXPECT_EQ(bob.Ask({{"request", "GetLeaderboardEntries"},
                       {"leaderboardShortCode", "SCORE_LEADERBOARD"}})["SCORE_LEADERBOARD"]["rank"],
              3);

    // A new week starts from nothing, and each row remembers its place of the last.
    now += 5 * days(1);
    ada.Score(0);
    bob.Score(100);
    cy.Score(50);
    EXPECT_THAT(ada.Page("GLOBAL_SCORE_WEEKLY"),
                ElementsAre("Bob 1 100 was 3 300", "Cy 2 50 was 1 400", "Ada 3 0 was 2 300"));
}

TEST_F(WeeklyBoards, PrizesGoByPlaceToThoseWhoScoredAndArriveOnce) {
    // Dee and Eve only logged in, and Fay never came: none of them is placed for a prize in this quiet week.
    const Player ada(*this, "Ada", "GB"), bob(*this, "Bob", "GB"), cy(*this, "Cy", "DE"), dee(*this, "Dee", "DE"),
        eve(*this, "Eve", "GB");
    ada.Score(300);
    bob.Score(300);
    cy.Score(100);
    now += 4 * days(1) + 11h;
    EXPECT_EQ(ada.HintCards(), 0) << "the week has not ended";

    now += 1h;
    const Player fay(*this, "Fay", "DE");
    struct Case {
        const Player& player;
        int hintCards;
        std::vector<std::string> prizes;
    };
    const Case kCases[]{
        {ada, 10 + 3, {R"({"countryPrize":3,"globalPrize":10,"rewardType":"WeeklyReset"})"}},
        {bob, 7 + 2, {R"({"countryPrize":2,"globalPrize":7,"rewardType":"WeeklyReset"})"}},
        {cy, 5 + 3, {R"({"countryPrize":3,"globalPrize":5,"rewardType":"WeeklyReset"})"}},
        {dee, 0, {}},
        {eve, 0, {}},
        {fay, 0, {}},
    };
    for (const auto& [player, hintCards, prizes] : kCases) {
        EXPECT_EQ(player.Prizes(), prizes) << player.token;
        EXPECT_EQ(player.HintCards(), hintCards);
        EXPECT_THAT(player.Prizes(), IsEmpty()) << "it was handed over already";
    }

    // Who stays away through the next week too finds the prize waiting on its own.
    now += weeks(1);
    const Player late(*this, "Late", "GB");
    late.Score(500);
    now += weeks(2);
    EXPECT_THAT(late.Prizes(), ElementsAre(R"({"countryPrize":3,"globalPrize":10,"rewardType":"Standalone"})"));
}

} // namespace
} // namespace Backend
