#pragma once

#include <limits>
#include <vector>

namespace KVB::Dravik::AI {

/// The candidates that tie for the highest score so far, in the order in which they were offered.
template <class T>
struct BestScored {
    int score = std::numeric_limits<int>::min();
    std::vector<T> candidates;

    void Offer(const T& candidate, int candidateScore) {
        if (candidateScore > score)
            *this = {candidateScore, {}};
        if (candidateScore == score)
            candidates.push_back(candidate);
    }
};

} // namespace KVB::Dravik::AI
