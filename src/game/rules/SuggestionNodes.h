#pragma once

#include "game/rules/ActionNode.h"

#include <string>

namespace KVB::Dravik::Rules {

// The configurations name the keys of the game store through which the steps of a suggestion hand on their cards.

struct SelectSuggestionConfig {
    bool IsAnyRoomAllowed = false;
    std::string OutRoomDataKey;
    std::string OutSuspectDataKey;
    std::string OutWeaponDataKey;

    static SelectSuggestionConfig DravikClassicInRoom();
    static SelectSuggestionConfig DravikClassicAnyRoom();
};

struct RespondSuggestionConfig {
    std::string InEnquirerPlayerIdKey;
    std::string InRoomDataKey;
    std::string InSuspectDataKey;
    std::string InWeaponDataKey;
    std::string OutSelectedCardIdKey;

    static RespondSuggestionConfig DravikClassic();
};

struct RevealSuggestedCardConfig {
    std::string InRoomCardIdKey;
    std::string InSuspectCardIdKey;
    std::string InWeaponCardIdKey;
    std::string InSelectedCardIdKey;

    static RevealSuggestedCardConfig DravikClassic();
};

/// The choice to suggest at all, for rule sets that leave one.
class SuggestionNode final : public ActionNode<> {
public:
    SuggestionNode() : ActionNode(ActionType::InitiateSuggestion) {}

    ActionInstruction GetActionInstructionData(int /*playerId*/) const override { return std::string("Scullery"); }
};

/// Records the three cards of a suggestion and summons its suspect to the room.
class SelectSuggestionNode final : public ActionNode<SelectSuggestionMove> {
public:
    explicit SelectSuggestionNode(SelectSuggestionConfig config)
        : ActionNode(ActionType::SelectSuggestion), m_Config(std::move(config)) {}

    ActionInstruction GetActionInstructionData(int playerId) const override;

private:
    bool IsMoveLegal(int playerId, const SelectSuggestionMove& move) const override;
    bool ApplyMove(int playerId, const SelectSuggestionMove& move) override;

    SelectSuggestionConfig m_Config;
};

/// Records one player's answer and announces it as "SuggestionRespondedEvent".
class RespondSuggestionNode final : public ActionNode<RespondSuggestionMove> {
public:
    explicit RespondSuggestionNode(RespondSuggestionConfig config)
        : ActionNode(ActionType::RespondSuggestion), m_Config(std::move(config)) {}

    ActionInstruction GetActionInstructionData(int /*playerId*/) const override { return Suggested(); }

private:
    bool IsMoveLegal(int playerId, const RespondSuggestionMove& move) const override;
    bool ApplyMove(int playerId, const RespondSuggestionMove& move) override;

    RespondSuggestionInstruction Suggested() const;

    RespondSuggestionConfig m_Config;
};

/// Lets the suggester see the answer.
class RevealSuggestedCardNode final : public ActionNode<> {
public:
    explicit RevealSuggestedCardNode(RevealSuggestedCardConfig config)
        : ActionNode(ActionType::RevealSuggestedCard), m_Config(std::move(config)) {}

    ActionInstruction GetActionInstructionData(int playerId) const override;

private:
    RevealSuggestedCardConfig m_Config;
};

} // namespace KVB::Dravik::Rules
