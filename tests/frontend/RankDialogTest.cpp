/*
 * Hands score replies straight to the rank dialog's controller and watches its figures. The
 * backend is off, so the rows built here are the replies under test; they go in before
 * ShowRankDialog, which starts the count. One test follows a new best through the animation, the
 * other a tie after unusable replies.
 */
#include "MenuScreen.h"
#include "frontend/rank/DetectiveRankController.h"
#include "shell/GameDatabase.h"

namespace KVB::Dravik {
namespace {

using Rows = DetectiveRankController::Rows;

class RankDialog : public MenuScreen {
protected:
    RankDialog() : MenuScreen({.backend = "off", .isHeadless = true}) {
        // The dialog belongs to the match scene, so a match must be running before it is looked
        // up.
        Harness::StartMatch();
        dialog = Scenes::FindFirst<DetectiveRankController>();
    }

    static Rows Row(std::string score, std::string games = {}) {
        return {{.m_Score = std::move(score), .m_GamesPlayedCount = std::move(games)}};
    }

    static std::string Figure(std::string_view name) { return TextOf(fmt::format("Figures/{}/Value", name)); }
    static bool IsStamped() { return IsShown("RankDialog/Screen/Panel/Stamp"); }

    Ref<DetectiveRankController> dialog;
};

TEST_F(RankDialog, CountsTheScoreUpAndThenANewBest) {
    dialog->OnMyBestScoreRetrievedCB(false, Row("300"));
    dialog->OnMyTotalScoreRetrievedCB(false, Row("1000", "9"));
    GameDatabase().SetFloat("PlayTime", 3725.5f);
    GameDatabase().SetInt("Turn", 13);
    dialog->ShowRankDialog(true, 420);

    // Halfway through the first count: 210 of 420. The best stays at 300 until the score is
    // complete, then climbs, reaching 360 midway, and the stamp waits for its end.
    Stage::Run(1.85f);
    EXPECT_NEAR(std::stoi(TextOf("Panel/Score")), 210, 15);
    EXPECT_EQ(Figure("Best"), "300");
    Stage::Run(1.5f);
    EXPECT_EQ(TextOf("Panel/Score"), "420");
    EXPECT_NEAR(std::stoi(Figure("Best")), 360, 5);
    EXPECT_FALSE(IsStamped());
    Stage::Run(1);

    EXPECT_TRUE(IsStamped() && IsShown("Medals/Gold"));
    // The replies plus this match: 1000 + 420 points and 9 + 1 games. 3725 seconds are 62 minutes
    // and 5 seconds.
    for (const auto& [name, value] :
         {std::pair{"Best", "420"}, {"Total", "1420"}, {"Games", "10"}, {"Time", "62m:05s"}, {"Rounds", "4"}})
        EXPECT_EQ(Figure(name), value);
    EXPECT_EQ(OnDisk().GetInt("BestScore"), 420);
}

TEST_F(RankDialog, KeepsItsFiguresThroughRepliesThatHoldNoScore) {
    dialog->OnMyBestScoreRetrievedCB(false, Row("200"));
    // The leading true marks a failed request, so its score must not replace the 200.
    dialog->OnMyBestScoreRetrievedCB(true, Row("1"));
    // No row, an empty score, trailing letters, a number too large for 32 bits, and two rows where
    // one is expected.
    for (const Rows& rows : {Rows(), Row(""), Row("12x", "many"), Row("99999999999"), Rows(2, Row("5", "5").front())}) {
        dialog->OnMyBestScoreRetrievedCB(false, rows);
        dialog->OnMyTotalScoreRetrievedCB(false, rows);
    }
    Prefs().SetInt("GamesPlayedCount", 3);
    dialog->ShowRankDialog(true, 200);
    Stage::Run(5);

    EXPECT_FALSE(IsStamped()) << "a tie is no new best";
    EXPECT_EQ(Figure("Best"), "200");
    EXPECT_EQ(Figure("Total"), "200");
    EXPECT_EQ(Figure("Games"), "3") << "the device has counted this match already";
}

} // namespace
} // namespace KVB::Dravik
