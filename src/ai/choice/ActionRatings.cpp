/*
 * Rates offered actions with a number, of which the highest wins. Most ratings are fixed; the
 * accusation depends on the player's sheet, the real envelope, the current round and a test
 * switch.
 */
#include "ai/choice/ActionRatings.h"

#include "ai/AIPlayer.h"
#include "ai/Config.h"
#include "ai/choice/Shared.h"
#include "ai/knowledge/AIZareSheet.h"
#include "kit/Extensions.h"
#include "shell/GameDatabase.h"

#include <algorithm>

namespace KVB::Dravik::AI {
namespace {

// Above the sure accusation, so the test switch outranks a deduced solution.
constexpr int kForcedAccusation = 200;
constexpr int kSureAccusation = 90;

// A mark in the envelope column counts only if the real envelope holds that card. A wrong mark is
// logged and the search goes on; with no right mark the category counts as unsolved.
bool HasDeducedRightly(const AIZareSheet& sheet, DravikCardCategory category) {
    const std::vector<int> envelope = sheet.GameData().GetMurderEnvelope();
    for (const int item : sheet.ItemsOfCategory(category)) {
        if (sheet.GetFlagByIndex(item, AIZareSheet::EnvelopePlayerIndex) != AIZareSheetFlag::HasCard)
            continue;
        if (Utils::Contains(envelope, sheet.GetCardIdOfIndex(item)))
            return true;
        Log::Error("[AIAccuseIfKnownUtility] ZareSheet of AI has invalid cards marked to be in the envelope!");
    }
    return false;
}

} // namespace

ActionUtilityPtr AIDefaultEvaluator::MaximumUtility() {
    return Shared<MaximumUtilityEvaluator>();
}

ActionUtilityPtr AIDefaultEvaluator::MediumUtility() {
    return Shared<MediumUtilityEvaluator>();
}

ActionUtilityPtr AIDefaultEvaluator::NoUtility() {
    return Shared<NoUtilityEvaluator>();
}

int AIAccuseIfEnvelopeKnownUtility::Evaluate(AIPlayer& player, const ActionDesc& /*actionDesc*/) const {
    if (Config::ForceAccusationNextTurn)
        return kForcedAccusation;
    const auto isKnown = [&](DravikCardCategory category) { return HasDeducedRightly(player.ZareSheet(), category); };
    // Two solved categories out of three still give 0.
    return std::ranges::all_of(kCardCategories, isKnown) ? kSureAccusation : 0;
}

int AIAccuseNotWithinXTurnsDecorator::Evaluate(AIPlayer& player, const ActionDesc& actionDesc) const {
    // Tested here as well as in the wrapped rating, because the round limit would otherwise return
    // 0 before that rating is asked. With a limit of 4, round 3 gives 0 and round 4 passes the
    // question on.
    if (Config::ForceAccusationNextTurn)
        return kForcedAccusation;
    return player.CurrentRound() < m_RoundToMessUpUntil ? 0 : m_DecoratedEvaluator->Evaluate(player, actionDesc);
}

} // namespace KVB::Dravik::AI
