#pragma once

#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace KVB::Dravik {

class GameSettings;

/// Scores a win: strong opponents, few rounds and a short playing time all count.
class ScoreGame final : public Engine::Component {
public:
    struct ThresholdStruct {
        std::string m_Name;
        int m_Value = 0; ///< The lowest score of the rank.

        static void Describe(Engine::Fields<ThresholdStruct>& fields);
    };

    static void Describe(Engine::Fields<ScoreGame>& fields);

    /// The score of the running match.
    int CalculateScore() const;
    /// Throws for fewer than three or more than six seats.
    int CalculateScore(const GameSettings& settings, int turn, float playTime) const;
    /// A score below every threshold has the first rank.
    int CalculateRank(int score) const;
    int CalculateMedalForScore(int score) const { return CalculateRank(score); }
    const std::string& RankName(int rank) const { return m_RankThresholds.at(rank).m_Name; }

    /// The best that any match can score: both factors at 2, against a full table of the heaviest opponents.
    int HighestScore() const;
    /// The playing time below which a match scores no better, at the table where that is least.
    int QuickestRewardedSecs() const { return std::ranges::min(m_MinTimeSecs); }

    /// The term that names the strength of the opponents.
    std::string CalculateDifficulty() const;
    static std::string CalculateDifficulty(const GameSettings& settings);

private:
    /// For three, four, five and six players.
    using ByTableSize = std::array<int, 4>;

    int m_Easy = 1;
    int m_Medium = 2;
    int m_Hard = 3;
    ByTableSize m_MinTimeSecs{450, 450, 720, 600};
    ByTableSize m_MaxTimeSecs{1080, 960, 1440, 1200};
    ByTableSize m_MinRounds{5, 4, 4, 3};
    ByTableSize m_MaxRounds{10, 8, 9, 6};
    std::vector<ThresholdStruct> m_RankThresholds{{"Bronze", 10}, {"Silver", 200}, {"Gold", 350}, {"Diamond", 550}};
};

} // namespace KVB::Dravik
