#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>

namespace KVB::Dravik {
class GameDatabase;
}

namespace KVB::Dravik::Rules {

/// A test of one player. Conditions hold no state, so any number of nodes may share one.
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool IsSatisfied(GameDatabase& gameData, int playerId) const = 0;
};

/// A test of the match as a whole.
class IFlowCondition {
public:
    virtual ~IFlowCondition() = default;
    virtual bool IsSatisfied(GameDatabase& gameData) const = 0;
};

using ConditionPtr = std::shared_ptr<const ICondition>;
using FlowConditionPtr = std::shared_ptr<const IFlowCondition>;

/// Tests in order and stops at the first that fails, so a condition may rely on those before it.
bool AllSatisfied(std::span<const ConditionPtr> conditions, GameDatabase& gameData, int playerId);

/// The player is the one named under a key.
class IsPlayerCondition final : public ICondition {
public:
    explicit IsPlayerCondition(std::string playerIdDatabaseKey) : m_Key(std::move(playerIdDatabaseKey)) {}
    bool IsSatisfied(GameDatabase& gameData, int playerId) const override;

private:
    std::string m_Key;
};

/// The player can neither move nor suggest where the pawn stands. Throws for a player without a pawn.
class IsPlayerMovementBlockedCondition final : public ICondition {
public:
    bool IsSatisfied(GameDatabase& gameData, int playerId) const override;
};

/// The player's last suggestion was made somewhere else than the pawn now stands, be that a corridor.
class IsInitialSuggestionAllowedCondition final : public ICondition {
public:
    bool IsSatisfied(GameDatabase& gameData, int playerId) const override;
};

/// No hint card bars the player from accusing. Each refusal plays a sound.
class IsBoosterAccuseAllowedCondition final : public ICondition {
public:
    bool IsSatisfied(GameDatabase& gameData, int playerId) const override;
};

class IsInAnyRoomCondition final : public ICondition {
public:
    bool IsSatisfied(GameDatabase& gameData, int playerId) const override;
};

/// Two keys hold the same value of the same kind, or both hold nothing.
class IsEqualCondition final : public IFlowCondition {
public:
    IsEqualCondition(std::string keyA, std::string keyB) : m_KeyA(std::move(keyA)), m_KeyB(std::move(keyB)) {}
    bool IsSatisfied(GameDatabase& gameData) const override;

private:
    std::string m_KeyA;
    std::string m_KeyB;
};

class IsIntCondition final : public ICondition, public IFlowCondition {
public:
    IsIntCondition(std::string key, int value) : m_Key(std::move(key)), m_Value(value) {}
    bool IsSatisfied(GameDatabase& gameData, int /*playerId*/) const override { return IsSatisfied(gameData); }
    bool IsSatisfied(GameDatabase& gameData) const override;

private:
    std::string m_Key;
    int m_Value;
};

/// Throws `InvalidConditionException` when asked the kind of question that it has no condition for.
class InvertCondition final : public ICondition, public IFlowCondition {
public:
    explicit InvertCondition(ConditionPtr conditionToInvert) : InvertCondition(std::move(conditionToInvert), nullptr) {}
    explicit InvertCondition(FlowConditionPtr conditionToInvert)
        : InvertCondition(nullptr, std::move(conditionToInvert)) {}
    InvertCondition(ConditionPtr actionConditionToInvert, FlowConditionPtr flowConditionToInvert)
        : m_DecoratedCondition(std::move(actionConditionToInvert)),
          m_DecoratedFlowCondition(std::move(flowConditionToInvert)) {}

    bool IsSatisfied(GameDatabase& gameData, int playerId) const override;
    bool IsSatisfied(GameDatabase& gameData) const override;

private:
    ConditionPtr m_DecoratedCondition;
    FlowConditionPtr m_DecoratedFlowCondition;
};

/// The conditions that many nodes share.
namespace DefaultCondition {
const ConditionPtr& IsCurrentPlayer();
const ConditionPtr& IsPlayerMovementBlocked();
const ConditionPtr& CanSuggestInCurrentRoom();
const ConditionPtr& IsBoosterAccuseAllowed();
} // namespace DefaultCondition

} // namespace KVB::Dravik::Rules
