#pragma once

#include "game/DravikCardCategory.h"

#include <memory>

namespace KVB::Dravik {
class AIPlayer;
}

namespace KVB::Dravik::AI {

/// Picks a card by the scores that the player's matrix holds; score the category first.
class IAIZareSheetCardReasoner {
public:
    virtual ~IAIZareSheetCardReasoner() = default;
    virtual int PickCardId(AIPlayer& player, DravikCardCategory category) const = 0;
};

using CardPickerPtr = std::shared_ptr<const IAIZareSheetCardReasoner>;

class AIGetRandomCardIdOfBestScoredCardsInCategory final : public IAIZareSheetCardReasoner {
public:
    int PickCardId(AIPlayer& player, DravikCardCategory category) const override;
};

/// Draws one of up to three levels of score, each as likely as the others, and then a card of that level. The third
/// level takes no card directly: it holds only what a better card has pushed down, so the order of the rows matters.
class AIGetRandomCardIdOfTop3ScoredCardsInCategory final : public IAIZareSheetCardReasoner {
public:
    static constexpr int kNumTopScored = 3;

    int PickCardId(AIPlayer& player, DravikCardCategory category) const override;
};

/// The pickers that all computer players share.
namespace AIZareSheetCardReasoner {
CardPickerPtr PickRandomCardOfBestScoredInCategory();
CardPickerPtr PickRandomCardOfTop3ScoredInCategory();
} // namespace AIZareSheetCardReasoner

} // namespace KVB::Dravik::AI
