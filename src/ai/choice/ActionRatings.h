#pragma once

#include "game/ActionDesc.h"

#include <memory>

namespace KVB::Dravik {
class AIPlayer;
}

namespace KVB::Dravik::AI {

/// Rates how much a computer player wants to take up an offer.
class IAIActionUtility {
public:
    virtual ~IAIActionUtility() = default;
    virtual int Evaluate(AIPlayer& player, const ActionDesc& actionDesc) const = 0;
};

using ActionUtilityPtr = std::shared_ptr<const IAIActionUtility>;

namespace AIDefaultEvaluator {

template <int Rating>
class FixedUtilityEvaluator final : public IAIActionUtility {
public:
    int Evaluate(AIPlayer& /*player*/, const ActionDesc& /*actionDesc*/) const override { return Rating; }
};

using MaximumUtilityEvaluator = FixedUtilityEvaluator<100>;
using MediumUtilityEvaluator = FixedUtilityEvaluator<50>;
using NoUtilityEvaluator = FixedUtilityEvaluator<0>;

ActionUtilityPtr MaximumUtility();
ActionUtilityPtr MediumUtility();
ActionUtilityPtr NoUtility();

} // namespace AIDefaultEvaluator

/// Rates accusing above ending the turn once the player has deduced all three cards, and they are the right ones.
class AIAccuseIfEnvelopeKnownUtility final : public IAIActionUtility {
public:
    int Evaluate(AIPlayer& player, const ActionDesc& actionDesc) const override;
};

/// Holds an accusation back for the first rounds of the match.
class AIAccuseNotWithinXTurnsDecorator final : public IAIActionUtility {
public:
    AIAccuseNotWithinXTurnsDecorator(ActionUtilityPtr decoratedEvaluator, int rounds)
        : m_DecoratedEvaluator(std::move(decoratedEvaluator)), m_RoundToMessUpUntil(rounds) {}

    int Evaluate(AIPlayer& player, const ActionDesc& actionDesc) const override;

private:
    ActionUtilityPtr m_DecoratedEvaluator;
    int m_RoundToMessUpUntil;
};

} // namespace KVB::Dravik::AI
