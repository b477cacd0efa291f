/*
 * Answers yes-or-no questions about a player or the match, for the leaves and loops of the rules.
 * The answers are worked out at each call from the game database, the board, the settings and the
 * boosters, so they follow the match as it changes. Leaves combine their tests through
 * AllSatisfied, while PlayerSequenceNode puts its flow conditions to the match itself.
 */
#include "game/rules/Conditions.h"

#include "board/BoardController.h"
#include "game/GameSettings.h"
#include "game/boosters/BoosterController.h"
#include "game/boosters/BoosterKinds.h"
#include "game/rules/RuleExceptions.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <algorithm>

namespace KVB::Dravik::Rules {

bool AllSatisfied(std::span<const ConditionPtr> conditions, GameDatabase& gameData, int playerId) {
    // An empty list counts as satisfied, so a leaf without conditions is open to whichever player
    // is asked about.
    return std::ranges::all_of(conditions,
                               [&](const auto& condition) { return condition->IsSatisfied(gameData, playerId); });
}

bool IsPlayerCondition::IsSatisfied(GameDatabase& gameData, int playerId) const {
    return playerId == gameData.GetAsInt(m_Key);
}

bool IsPlayerMovementBlockedCondition::IsSatisfied(GameDatabase& gameData, int playerId) const {
    // A pawn that cannot move is not blocked as long as a suggestion is open to it. Stuck in room
    // 3 with the last suggestion made in room 5, the player may go on; with the last one made in
    // room 3, the player is blocked.
    return MainController::InGameBoardController()->IsPawnOfPlayerBlocked(playerId) &&
           !DefaultCondition::CanSuggestInCurrentRoom()->IsSatisfied(gameData, playerId);
}

bool IsInitialSuggestionAllowedCondition::IsSatisfied(GameDatabase& gameData, int playerId) const {
    return gameData.GetRoomOfCharacterByPlayerId(playerId) != gameData.GetRoomPlayerMadeSuggestion(playerId);
}

bool IsBoosterAccuseAllowedCondition::IsSatisfied(GameDatabase& /*gameData*/, int playerId) const {
    if (playerId == MainController::GameSettings().GetLocalPlayerId())
        return true;
    const auto block = MainController::BoosterController()->GetBoosterById(kAccuseBoosterId).As<AccuseBooster>();
    // A missing booster leaves accusing allowed.
    return !block || block->CheckCanAccuse();
}

bool IsInAnyRoomCondition::IsSatisfied(GameDatabase& gameData, int playerId) const {
    return gameData.IsPlayerInRoom(playerId);
}

bool IsEqualCondition::IsSatisfied(GameDatabase& gameData) const {
    return gameData.Get(m_KeyA).AsObject() == gameData.Get(m_KeyB).AsObject();
}

bool IsIntCondition::IsSatisfied(GameDatabase& gameData) const {
    return gameData.GetAsInt(m_Key) == m_Value;
}

bool InvertCondition::IsSatisfied(GameDatabase& gameData, int playerId) const {
    // The one-argument constructors leave the other pointer null. An inverter made from a flow
    // condition, like the one in the response loop, would therefore throw here if it were added to
    // a leaf.
    if (!m_DecoratedCondition)
        throw InvalidConditionException("[InvertCondition] Specified inverter is for flow conditions only");
    return !m_DecoratedCondition->IsSatisfied(gameData, playerId);
}

bool InvertCondition::IsSatisfied(GameDatabase& gameData) const {
    if (!m_DecoratedFlowCondition)
        throw InvalidConditionException("[InvertCondition] Specified inverter is for action conditions only");
    return !m_DecoratedFlowCondition->IsSatisfied(gameData);
}

const ConditionPtr& DefaultCondition::IsCurrentPlayer() {
    // Built on the first call and shared by later callers, which works because the condition holds
    // nothing but its key.
    static const ConditionPtr condition = std::make_shared<IsPlayerCondition>("CurrentPlayerId");
    return condition;
}

const ConditionPtr& DefaultCondition::IsPlayerMovementBlocked() {
    static const ConditionPtr condition = std::make_shared<IsPlayerMovementBlockedCondition>();
    return condition;
}

const ConditionPtr& DefaultCondition::CanSuggestInCurrentRoom() {
    static const ConditionPtr condition = std::make_shared<IsInitialSuggestionAllowedCondition>();
    return condition;
}

const ConditionPtr& DefaultCondition::IsBoosterAccuseAllowed() {
    static const ConditionPtr condition = std::make_shared<IsBoosterAccuseAllowedCondition>();
    return condition;
}

} // namespace KVB::Dravik::Rules
