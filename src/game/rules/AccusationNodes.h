#pragma once

#include "game/rules/ActionNode.h"

#include <span>
#include <string>

namespace KVB::Dravik::Rules {

// The configurations name the keys of the game store through which the steps of an accusation hand on their cards.

struct SelectAccusationConfig {
    std::string OutRoomDataKey;
    std::string OutSuspectDataKey;
    std::string OutWeaponDataKey;

    static SelectAccusationConfig DravikClassic();
};

struct RevealAccusationConfig {
    std::string InRoomDataKey;
    std::string InSuspectDataKey;
    std::string InWeaponDataKey;
    std::string OutWinningPlayerDataKey;
    std::string OutLostPlayerIdsDataKey;

    static RevealAccusationConfig DravikClassic();
};

class InitiateAccusationNode final : public ActionNode<> {
public:
    InitiateAccusationNode() : ActionNode(ActionType::InitiateAccusation) {}
};

/// Records the three accused cards, or finishes as cancelled when the player backs out.
class SelectAccusationNode final : public ActionNode<SelectAccusationMove> {
public:
    explicit SelectAccusationNode(SelectAccusationConfig config)
        : ActionNode(ActionType::SelectAccusationCards), m_Config(std::move(config)) {}

    ActionInstruction GetActionInstructionData(int playerId) const override;

private:
    bool IsMoveLegal(int playerId, const SelectAccusationMove& move) const override;
    bool ApplyMove(int playerId, const SelectAccusationMove& move) override;

    SelectAccusationConfig m_Config;
};

/// Opens the envelope. Throws `InvalidScriptException` unless the store holds a room, a suspect and a weapon.
class RevealAccusationNode final : public ActionNode<> {
public:
    explicit RevealAccusationNode(RevealAccusationConfig config)
        : ActionNode(ActionType::RevealAccusation), m_Config(std::move(config)) {}

    static bool DoesEnvelopeContainCards(std::span<const int> envelope, int room, int suspect, int weapon);

    ActionInstruction GetActionInstructionData(int playerId) const override;

private:
    bool IsMoveLegal(int playerId, const NoMove& move) const override;
    bool ApplyMove(int playerId, const NoMove& move) override;

    SelectAccusationMove Accused() const;

    RevealAccusationConfig m_Config;
};

} // namespace KVB::Dravik::Rules
