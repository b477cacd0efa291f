#pragma once

#include "ai/choice/CardEvaluators.h"
#include "ai/choice/CardPickers.h"
#include "game/ActionDesc.h"

#include <memory>
#include <typeinfo>

namespace KVB::Dravik::AI {

/// Finds the move with which a computer player takes up an offer.
class IAIActionMoveReasoner {
public:
    virtual ~IAIActionMoveReasoner() = default;
    virtual ActionMove GetMove(AIPlayer& player, const ActionDesc& action) const = 0;

protected:
    [[noreturn]] static void ThrowWrongInstruction(const ActionDesc& action, const std::type_info& expected);
};

using MoveReasonerPtr = std::shared_ptr<const IAIActionMoveReasoner>;

/// A reasoner for one kind of instruction; an offer with any other throws `std::invalid_argument`.
template <class Instruction, class Move>
class AIActionMoveReasoner : public IAIActionMoveReasoner {
public:
    ActionMove GetMove(AIPlayer& player, const ActionDesc& action) const final {
        const auto* instruction = std::get_if<Instruction>(&action.actionData);
        if (!instruction)
            ThrowWrongInstruction(action, typeid(Instruction));
        return ChooseMove(player, *instruction);
    }

    virtual Move ChooseMove(AIPlayer& player, const Instruction& instruction) const = 0;
};

class AIUnmodifiedDiceRollMoveReasoner final : public AIActionMoveReasoner<DiceFaces, DiceFaces> {
public:
    DiceFaces ChooseMove(AIPlayer& /*player*/, const DiceFaces& faces) const override { return faces; }
};

/// Heads for one of the best-scored rooms within reach. With no room in reach it wanders to any tile, and with no
/// tile in reach it stays where it is.
class AIPickRandomRoomOfBestScoredReasoner final
    : public AIActionMoveReasoner<Rules::MovePawnInstruction, TileLocation> {
public:
    explicit AIPickRandomRoomOfBestScoredReasoner(ItemEvaluatorPtr itemEvaluator)
        : m_ZareSheetItemEvaluator(std::move(itemEvaluator)) {}

    TileLocation ChooseMove(AIPlayer& player, const Rules::MovePawnInstruction& instruction) const override;

private:
    ItemEvaluatorPtr m_ZareSheetItemEvaluator;
};

using SuggestionReasoner = AIActionMoveReasoner<Rules::SelectSuggestionInstruction, Rules::SelectSuggestionMove>;
using SuggestionReasonerPtr = std::shared_ptr<const SuggestionReasoner>;

/// Scores all cards and lets a picker choose in each category that is free.
class AISuggestCardsPerCategoryReasoner final : public SuggestionReasoner {
public:
    AISuggestCardsPerCategoryReasoner(ItemEvaluatorPtr itemEvaluator, CardPickerPtr cardPicker)
        : m_ItemEvaluator(std::move(itemEvaluator)), m_CategoryCardPicker(std::move(cardPicker)) {}

    Rules::SelectSuggestionMove ChooseMove(AIPlayer& player,
                                           const Rules::SelectSuggestionInstruction& instruction) const override;

private:
    ItemEvaluatorPtr m_ItemEvaluator;
    CardPickerPtr m_CategoryCardPicker;
};

/// Now and then bluffs with a card from the player's own hand.
class AISuggestCardsIncludeOwnByRandomReasoner final : public SuggestionReasoner {
public:
    AISuggestCardsIncludeOwnByRandomReasoner(SuggestionReasonerPtr decorated, int percentage)
        : m_DecoratedReasoner(std::move(decorated)), m_Percentage(percentage) {}

    Rules::SelectSuggestionMove ChooseMove(AIPlayer& player,
                                           const Rules::SelectSuggestionInstruction& instruction) const override;

private:
    SuggestionReasonerPtr m_DecoratedReasoner;
    int m_Percentage;
};

/// Peeks into the envelope to keep a lucky guess from ending the match in its first rounds.
class AISuggestCardsMessUpIfCorrectGuessInXTurnsReasoner final : public SuggestionReasoner {
public:
    AISuggestCardsMessUpIfCorrectGuessInXTurnsReasoner(SuggestionReasonerPtr decorated, int rounds)
        : m_DecoratedReasoner(std::move(decorated)), m_RoundToMessUpUntil(rounds) {}

    Rules::SelectSuggestionMove ChooseMove(AIPlayer& player,
                                           const Rules::SelectSuggestionInstruction& instruction) const override;

private:
    SuggestionReasonerPtr m_DecoratedReasoner;
    int m_RoundToMessUpUntil;
};

class AIRandomSuggestionMoveReasoner final : public SuggestionReasoner {
public:
    Rules::SelectSuggestionMove ChooseMove(AIPlayer& player,
                                           const Rules::SelectSuggestionInstruction& instruction) const override;
};

namespace AIRespondSuggestionMoveReasoner {

using AnswerReasoner = AIActionMoveReasoner<Rules::RespondSuggestionInstruction, Rules::RespondSuggestionMove>;

/// Shows any of the suggested cards that the player holds.
class AIRandomRespondSuggestionMoveReasoner final : public AnswerReasoner {
public:
    Rules::RespondSuggestionMove ChooseMove(AIPlayer& player,
                                            const Rules::RespondSuggestionInstruction& instruction) const override;
};

/// Chooses by weight among the suggested cards that the player holds. Each bound is included, which gives the first
/// card held one draw more than its weight and the last one draw less.
class AIRespondToSuggestionWithOrderSuspectWeaponRoom final : public AnswerReasoner {
public:
    AIRespondToSuggestionWithOrderSuspectWeaponRoom(int charProbability, int weaponProbability, int roomProbability)
        : m_CharacterProbability(charProbability), m_WeaponProbability(weaponProbability),
          m_RoomProbability(roomProbability) {}

    Rules::RespondSuggestionMove ChooseMove(AIPlayer& player,
                                            const Rules::RespondSuggestionInstruction& instruction) const override;

private:
    int m_CharacterProbability;
    int m_WeaponProbability;
    int m_RoomProbability;
};

MoveReasonerPtr RandomRespond();
/// Prefers to give away a suspect, then a weapon, and a room least.
MoveReasonerPtr CharacterWeaponRoomInOrderRespond();

} // namespace AIRespondSuggestionMoveReasoner

using AccusationReasoner = AIActionMoveReasoner<Rules::SelectAccusationCardsInstruction, Rules::SelectAccusationMove>;

/// Names what the envelope really holds.
class AIAccuseCorrectCardsFromEnvelopeReasoner final : public AccusationReasoner {
public:
    Rules::SelectAccusationMove ChooseMove(AIPlayer& player,
                                           const Rules::SelectAccusationCardsInstruction& instruction) const override;
};

/// Names what the player has deduced, and guesses the rest.
class AIAccuseCardsKnownInZareSheetRandomOtherwiseReasoner final : public AccusationReasoner {
public:
    Rules::SelectAccusationMove ChooseMove(AIPlayer& player,
                                           const Rules::SelectAccusationCardsInstruction& instruction) const override;
};

namespace AIDefaultReasoner {

/// For the steps that leave nothing to choose.
class AINullMoveReasoner final : public IAIActionMoveReasoner {
public:
    ActionMove GetMove(AIPlayer& /*player*/, const ActionDesc& /*action*/) const override { return {}; }
};

MoveReasonerPtr NullMoveActionReasoner();
/// Any card of the category in the player's match, whatever is known about it.
int GetRandomCardId(AIPlayer& player, DravikCardCategory category);

} // namespace AIDefaultReasoner

} // namespace KVB::Dravik::AI
