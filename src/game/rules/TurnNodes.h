#pragma once

#include "game/rules/ActionNode.h"

#include <string>

namespace KVB::Dravik::Rules {

/// The preference that is 0 until the human has made a first move, and 1 ever after.
inline constexpr const char* kTutorialDiceRollKey = "TutorialDiceRoll";

class StartTurnNode final : public ActionNode<> {
public:
    StartTurnNode() : ActionNode(ActionType::StartTurn) {}
};

class MovementBlockedNode final : public ActionNode<> {
public:
    MovementBlockedNode() : ActionNode(ActionType::MovementBlocked) {}
};

class EndTurnNode final : public ActionNode<> {
public:
    EndTurnNode() : ActionNode(ActionType::EndTurn) {}
};

struct RollDiceDef {
    int NumDices = 0;
    int MinNumber = 0;
    int MaxNumber = 0;
    std::string DiceFieldFormatKey; ///< The store key of a face, with {0} for the index of its die.
    std::string DiceFieldSumKey;

    static RollDiceDef ClassicNolk() { return {2, 0, 6, "Dice{0}.Value", "DiceSum"}; }
};

/// Offers a player the roll that it holds, and writes the faces that it plays to the store.
class RollDiceNode final : public ActionNode<DiceFaces> {
public:
    explicit RollDiceNode(RollDiceDef def) : ActionNode(ActionType::RollDice), m_Def(std::move(def)) {}

    ActionInstruction GetActionInstructionData(int playerId) const override;
    /// Logs what is wrong with faces that fail.
    bool ValidateDice(const DiceFaces& faces) const;

private:
    bool IsMoveLegal(int /*playerId*/, const DiceFaces& faces) const override { return ValidateDice(faces); }
    bool ApplyMove(int playerId, const DiceFaces& faces) override;

    const DiceFaces m_TutorialDice{4, 2};
    RollDiceDef m_Def;
};

/// Puts a player's character on a tile. Any tile will do: the reach of the roll is the move action's business.
class MovePawnNode final : public ActionNode<TileLocation> {
public:
    explicit MovePawnNode(std::string distanceToMoveKey)
        : ActionNode(ActionType::MovePawn), m_DistanceToMoveKey(std::move(distanceToMoveKey)) {}

    void AddConditionToStayPut(ConditionPtr condition) { m_ConditionsToStayPut.push_back(std::move(condition)); }
    /// Never, for a node without such conditions.
    bool CanStayPut(int playerId) const;

    ActionInstruction GetActionInstructionData(int playerId) const override;

private:
    bool IsMoveLegal(int playerId, const TileLocation& target) const override;
    bool ApplyMove(int playerId, const TileLocation& target) override;

    std::vector<ConditionPtr> m_ConditionsToStayPut;
    std::string m_DistanceToMoveKey;
};

} // namespace KVB::Dravik::Rules
