/*
 * Rates a match by its computer opponents and by how quickly it was played. The score multiplies
 * the summed weights of the opponents by two speed factors between 1 and 2, one for time and one
 * for rounds, with limits picked by table size. CalculateRank places a score among the thresholds,
 * and CalculateDifficulty counts the same opponents with fixed weights to choose a term.
 */
#include "game/ScoreGame.h"

#include "ai/AIType.h"
#include "game/GameSettings.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <algorithm>

namespace KVB::Dravik {
namespace {

/// The test profiles weigh nothing.
int WeighOpponents(const GameSettings& settings, int easy, int medium, int hard) {
    const auto count = [&settings](AI::AIType type) {
        return static_cast<int>(std::ranges::count_if(settings.GetPlayerInfoList(), [type](const PlayerInfo& seat) {
            return seat.Type == PlayerInfo::PlayerType::AI && AI::AIType{seat.Subtype} == type;
        }));
    };
    return easy * count(AI::AIType::Easy) + medium * count(AI::AIType::Medium) + hard * count(AI::AIType::Hard);
}

/// 2 at or below the least, falling evenly to 1 at the most.
float SpeedFactor(float value, int least, int most) {
    const auto low = static_cast<float>(least), high = static_cast<float>(most);
    // With 600 and 1200, a value of 900 gives 1 + 300 / 600 = 1.5. The most must exceed the least,
    // or this divides by zero.
    return 1 + (high - std::clamp(value, low, high)) / (high - low);
}

} // namespace

REGISTER_TYPE(ScoreGame);

void ScoreGame::ThresholdStruct::Describe(Fields<ThresholdStruct>& fields) {
    fields.Add("m_Name", &ThresholdStruct::m_Name).Required();
    fields.Add("m_Value", &ThresholdStruct::m_Value);
}

void ScoreGame::Describe(Fields<ScoreGame>& fields) {
    fields.Add("m_Easy", &ScoreGame::m_Easy);
    fields.Add("m_Medium", &ScoreGame::m_Medium);
    fields.Add("m_Hard", &ScoreGame::m_Hard);
    fields.Add("m_MinTimeSecs", &ScoreGame::m_MinTimeSecs);
    fields.Add("m_MaxTimeSecs", &ScoreGame::m_MaxTimeSecs);
    fields.Add("m_MinRounds", &ScoreGame::m_MinRounds);
    fields.Add("m_MaxRounds", &ScoreGame::m_MaxRounds);
    fields.Add("m_RankThresholds", &ScoreGame::m_RankThresholds).Required();
}

int ScoreGame::CalculateScore() const {
    const GameDatabase data;
    return CalculateScore(MainController::GameSettings(), data.GetAsInt("Turn"), data.GetAsFloat("PlayTime"));
}

int ScoreGame::CalculateScore(const GameSettings& settings, int turn, float playTime) const {
    const int players = settings.GetNumberOfPlayers();
    // Three seats use entry 0, four use entry 1. A table size without an entry makes at() throw,
    // and the round tables, read unchecked below, must be as long as the time tables.
    const int table = players - settings.GetNumberOfMinimumPlayers();
    const float timeFactor = SpeedFactor(playTime, m_MinTimeSecs.at(table), m_MaxTimeSecs.at(table));
    // With 4 players, turns 0 to 3 are round 1 and turn 9 is round 3.
    const int rounds = turn / players + 1;
    const float roundsFactor = SpeedFactor(static_cast<float>(rounds), m_MinRounds[table], m_MaxRounds[table]);
    const auto weight = static_cast<float>(WeighOpponents(settings, m_Easy, m_Medium, m_Hard));
    // Cut to a whole number before the tenfold, so scores are multiples of 10: 1.5 * 1.25 * 7 =
    // 13.125 gives 130.
    return static_cast<int>(roundsFactor * timeFactor * weight) * 10;
}

int ScoreGame::HighestScore() const {
    // The tables run from three seats, one of them the player's.
    const int mostOpponents = static_cast<int>(m_MinTimeSecs.size()) + 1;
    // Both speed factors at their top of 2, with the heaviest opponent in each seat; four table
    // entries mean up to six seats and five opponents.
    return 2 * 2 * std::max({m_Easy, m_Medium, m_Hard}) * mostOpponents * 10;
}

int ScoreGame::CalculateRank(int score) const {
    // Needs thresholds in rising order. With 0, 100 and 300, a score of 250 gives rank 1; a score
    // below the first still gives 0, and an empty list -1.
    int rank = static_cast<int>(m_RankThresholds.size()) - 1;
    while (rank > 0 && m_RankThresholds[rank].m_Value > score)
        --rank;
    return rank;
}

std::string ScoreGame::CalculateDifficulty() const {
    return CalculateDifficulty(MainController::GameSettings());
}

std::string ScoreGame::CalculateDifficulty(const GameSettings& settings) {
    constexpr std::pair<int, const char*> kTermsUpTo[]{{3, "Detective Ranking/VeryEasy"},
                                                       {5, "Playertype/Easy"},
                                                       {10, "Playertype/Medium"},
                                                       {14, "Playertype/Hard"},
                                                       {15, "Detective Ranking/VeryHard"}};
    const int strength = WeighOpponents(settings, 1, 2, 3);
    // The first limit not exceeded wins, so the limits must rise. Three medium opponents make 6
    // and read as medium, five hard ones make 15.
    for (const auto& [most, term] : kTermsUpTo)
        if (strength <= most)
            return term;
    return {};
}

} // namespace KVB::Dravik
