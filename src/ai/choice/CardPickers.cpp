#include "ai/choice/CardPickers.h"

#include "ai/AIPlayer.h"
#include "ai/choice/BestScored.h"
#include "ai/choice/Shared.h"
#include "ai/knowledge/AIZareSheet.h"

#include <algorithm>
#include <array>

namespace KVB::Dravik::AI {

int AIGetRandomCardIdOfBestScoredCardsInCategory::PickCardId(AIPlayer& player, DravikCardCategory category) const {
    BestScored<int> best;
    player.ZareSheet().VisitItemUtilitiesOfCategory(
        [&best](int item, int score) {
            best.Offer(item, score);
            return true;
        },
        category);
    return player.ZareSheet().GetCardIdOfIndex(player.Random().Pick(best.candidates));
}

int AIGetRandomCardIdOfTop3ScoredCardsInCategory::PickCardId(AIPlayer& player, DravikCardCategory category) const {
    constexpr int kBest = kNumTopScored - 1;
    std::array<BestScored<int>, kNumTopScored> levels;
    player.ZareSheet().VisitItemUtilitiesOfCategory(
        [&levels](int item, int score) {
            const int level = score >= levels[kBest].score ? kBest : kBest - 1;
            if (score > levels[level].score)
                std::copy_n(levels.begin() + 1, level, levels.begin());
            levels[level].Offer(item, score);
            return true;
        },
        category);

    // Worthless cards are named only when there are no others.
    int lowest = 0;
    while (lowest < kBest && levels[lowest].score < 1)
        ++lowest;
    const BestScored<int>& drawn = levels[player.Random().Range(lowest, kNumTopScored)];
    return player.ZareSheet().GetCardIdOfIndex(player.Random().Pick(drawn.candidates));
}

CardPickerPtr AIZareSheetCardReasoner::PickRandomCardOfBestScoredInCategory() {
    return Shared<AIGetRandomCardIdOfBestScoredCardsInCategory>();
}

CardPickerPtr AIZareSheetCardReasoner::PickRandomCardOfTop3ScoredInCategory() {
    return Shared<AIGetRandomCardIdOfTop3ScoredCardsInCategory>();
}

} // namespace KVB::Dravik::AI
