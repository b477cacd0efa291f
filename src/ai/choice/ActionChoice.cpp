/*
 * Turns the offers of a phase into one request. At the start AIActionEvaluator asks the strategy
 * for a rating and a move reasoner for each type of action and keeps them in two maps; later the
 * reasoner rates the offers, draws one of the best and has its move worked out. Initialise must
 * run first, and after Finalise the maps are empty.
 */
#include "ai/choice/ActionChoice.h"

#include "ai/AIPlayer.h"
#include "ai/Strategies.h"
#include "ai/choice/BestScored.h"
#include "kit/Exceptions.h"
#include "kit/Kit.h"

#include <stdexcept>

namespace KVB::Dravik::AI {

void AIActionEvaluator::Initialise(AIPlayer& owner) {
    AIPlayerComponent::Initialise(owner);
    const IAIStrategy& strategy = owner.Strategy();
    // Relies on the action types from Idle to StartTurn being numbered without gaps. Undefined has
    // to stay outside that range, because the base strategy returns a null move reasoner for it.
    for (int value = static_cast<int>(ActionType::Idle); value <= static_cast<int>(ActionType::StartTurn); ++value) {
        const auto type = static_cast<ActionType>(value);
        if (!(m_ActionEvaluators[type] = strategy.GetActionUtilityEvaluator(type)))
            throw InvalidScriptException(
                fmt::format("[AIActionEvaluator] Missing IAIActionUtility for action type [{}] in AI Strategy {}!",
                            EnumName(type), TypeName(typeid(strategy))));
        if (!(m_ActionMoveReasoners[type] = strategy.GetMoveReasonerForAction(type)))
            throw InvalidScriptException(
                fmt::format("[AIActionEvaluator] Missing IAIActionMoveReasoner for action type [{}] in strategy [{}]!",
                            EnumName(type), TypeName(typeid(strategy))));
    }
}

void AIActionEvaluator::Finalise() {
    m_ActionEvaluators.clear();
    m_ActionMoveReasoners.clear();
    AIPlayerComponent::Finalise();
}

int AIActionEvaluator::GetActionUtility(const ActionDesc& actionDesc) const {
    // Throws std::out_of_range for a type that was not filled in by Initialise.
    return m_ActionEvaluators.at(actionDesc.actionType)->Evaluate(Owner(), actionDesc);
}

AIActionRequest AIActionEvaluator::GetActionMove(const ActionDesc& selectedActionDesc) const {
    const auto reasoner = m_ActionMoveReasoners.find(selectedActionDesc.actionType);
    if (reasoner == m_ActionMoveReasoners.end())
        throw std::invalid_argument(
            fmt::format("[AIActionEvalutator] Cannot find an IAIActionMoveReasoner for action type [{}]",
                        static_cast<int>(selectedActionDesc.actionType)));
    return {selectedActionDesc.actionId, reasoner->second->GetMove(Owner(), selectedActionDesc)};
}

AIActionRequest AIPickRandomActionOfBestScoredList::PickAction(std::span<const ActionDesc> actions) {
    const AIActionEvaluator& evaluator = Owner().ActionEvaluator();
    BestScored<const ActionDesc*> best;
    for (const ActionDesc& offer : actions)
        best.Offer(&offer, evaluator.GetActionUtility(offer));
    // Ratings of 90, 0 and 90 leave the first and third offers to draw from. Only the drawn offer
    // has its move worked out, so the others use up no random numbers on moves. An empty list
    // would make Pick throw, but AIPlayer rejects one beforehand.
    return evaluator.GetActionMove(*Owner().Random().Pick(best.candidates));
}

} // namespace KVB::Dravik::AI
