/*
 * Checks the rules on who sits at the table and what a match is worth. Most tests build a table of
 * opponents plus one human through a shared helper, then ask the settings for the local player and
 * turn order, or hand them to the score calculator. The last test ties the calculator to the
 * limits that the backend applies.
 */
#include "ai/AIType.h"
#include "ai/Config.h"
#include "backend/Service.h"
#include "game/GameSettings.h"
#include "game/ScoreGame.h"

#include <gmock/gmock.h>

namespace KVB::Dravik {
namespace {

using namespace testing;
using enum AI::AIType;

/// The opponents, then the human in the last seat.
GameSettings TableAgainst(const std::vector<AI::AIType>& opponents) {
    GameSettings settings;
    int id = 1;
    for (const AI::AIType type : opponents) {
        // Ids count from 1 and a character id is the player id plus 10, so the third seat is
        // player 3 with character 13.
        settings.AddPlayer({PlayerInfo::PlayerType::AI, static_cast<int>(type), -1, id + 10, id});
        ++id;
    }
    settings.AddPlayer({PlayerInfo::PlayerType::Human, 0, -1, id + 10, id});
    return settings;
}

TEST(GameSettings, PlayBeginsWithTheLocalPlayer) {
    GameSettings settings = TableAgainst({Easy, Hard});
    EXPECT_EQ(settings.GetLocalPlayerId(), 3);
    EXPECT_EQ(settings.GetLocalCharacterId(), 13);
    const auto id = [](int playerId) { return Field(&PlayerInfo::PlayerId, playerId); };
    EXPECT_THAT(settings.GetPlayersInTurnOrder(), ElementsAre(id(3), id(1), id(2)));
    EXPECT_EQ(settings.GetPlayerInfoById(9), PlayerInfo::Invalid());

    // With this flag set the human's seat is stored as an opponent, and the first seat counts as
    // the local player.
    AI::Config::IsPureAI = true;
    settings = TableAgainst({Easy, Hard});
    EXPECT_EQ(settings.GetPlayerInfo(2).Type, PlayerInfo::PlayerType::AI);
    EXPECT_EQ(settings.GetLocalPlayerId(), 1);

    // The same settings answer differently once the flag is cleared, so it is read at each query.
    // No human was stored, hence -1. Clearing it also keeps the static flag from leaking into
    // later tests.
    AI::Config::IsPureAI = false;
    EXPECT_EQ(settings.GetLocalPlayerId(), -1);
    EXPECT_EQ(settings.GetLocalPlayerIndex(), -1);
}

TEST(GameSettings, TheCardSetOutlivesTheSettings) {
    GameSettings chosen, loaded;
    for (const int id : {7, 8, 9, 10, 11, 12})
        chosen.AddCharacterCard(id);
    chosen.SaveCharacterCardSet();
    loaded.LoadCharacterCardSet();
    EXPECT_EQ(loaded.GetCharacterCardList(), chosen.GetCharacterCardList());

    chosen.RemoveCharacterCardListInPlayerPrefs();
    // Loading after the removal must overwrite the six ids loaded before with zeros, not leave
    // them standing.
    loaded.LoadCharacterCardSet();
    EXPECT_THAT(loaded.GetCharacterCardList(), AllOf(SizeIs(6), Each(0)));
}

TEST(ScoreGame, RewardsStrongOpponentsAndSpeed) {
    struct Case {
        std::vector<AI::AIType> opponents;
        int turn;
        float seconds;
        int score;
        const char* difficulty;
    };
    // In the last row a win on turn 1 after one second still scores 0: speed earns nothing against
    // opponents that are worth nothing.
    const Case kCases[]{
        {{Hard, Medium, Easy}, 20, 600, 150, "Playertype/Medium"},
        {{Easy, Easy}, 6, 300, 80, "Detective Ranking/VeryEasy"},
        {{Medium, Medium}, 90, 9000, 40, "Playertype/Easy"},
        {{Hard, Hard, Hard, Medium}, 1, 1, 440, "Playertype/Hard"},
        {{Hard, Hard, Hard, Hard, Hard}, 10, 2000, 300, "Detective Ranking/VeryHard"},
        {{Custom, Known}, 1, 1, 0, "Detective Ranking/VeryEasy"},
    };
    const ScoreGame calculator;
    for (const Case& match : kCases) {
        const GameSettings settings = TableAgainst(match.opponents);
        EXPECT_EQ(calculator.CalculateScore(settings, match.turn, match.seconds), match.score);
        EXPECT_EQ(ScoreGame::CalculateDifficulty(settings), match.difficulty);
    }

    // The scores stand at the borders: 199 is still Bronze and 200 is Silver, 549 is Gold and 550
    // is Diamond.
    for (const auto& [score, rank] :
         {std::pair{0, "Bronze"}, {199, "Bronze"}, {200, "Silver"}, {549, "Gold"}, {550, "Diamond"}})
        EXPECT_EQ(calculator.RankName(calculator.CalculateRank(score)), rank);
}

TEST(ScoreGame, TheServerAcceptsWhatPlayCanScoreAndNoMore) {
    const ScoreGame calculator;
    const GameSettings strongest = TableAgainst({Hard, Hard, Hard, Hard, Hard});
    // Five of the hardest opponents beaten at turn 0 and second 0 is the upper bound for play.
    EXPECT_EQ(calculator.HighestScore(), calculator.CalculateScore(strongest, 0, 0));
    EXPECT_EQ(calculator.QuickestRewardedSecs(), 450);

    // The backend keeps these limits apart from the scoring, so a change to the rewards has to be
    // made in both places.
    const Backend::Limits server;
    EXPECT_EQ(server.highestScore, calculator.HighestScore());
    EXPECT_EQ(server.shortestMatch, std::chrono::seconds(calculator.QuickestRewardedSecs()));
}

} // namespace
} // namespace KVB::Dravik
