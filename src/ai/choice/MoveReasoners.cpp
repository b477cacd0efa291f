#include "ai/choice/MoveReasoners.h"

#include "ai/AIPlayer.h"
#include "ai/choice/BestScored.h"
#include "ai/choice/Shared.h"
#include "ai/knowledge/AIZareSheet.h"
#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/Room.h"
#include "board/pawns/Pawn.h"
#include "game/rules/AccusationNodes.h"
#include "kit/Extensions.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <stdexcept>

namespace KVB::Dravik::AI {
namespace {

using namespace Rules;
using AIDefaultReasoner::GetRandomCardId;

bool Holds(AIPlayer& player, int cardId) {
    return Utils::Contains(player.GameData().GetPlayerHand(player.PlayerId()), cardId);
}

/// The member of a suggestion or an accusation that names the card of a category.
int& SlotOf(auto& move, DravikCardCategory category) {
    return category == DravikCardCategory::Weapon      ? move.weaponId
           : category == DravikCardCategory::Character ? move.suspectId
                                                       : move.roomId;
}

SelectSuggestionMove Suggest(const SelectSuggestionInstruction& instruction, auto chooseCard) {
    SelectSuggestionMove move;
    move.suspectId = chooseCard(DravikCardCategory::Character);
    move.weaponId = chooseCard(DravikCardCategory::Weapon);
    move.roomId = instruction.IsAnyRoomAllowed ? chooseCard(DravikCardCategory::Room) : instruction.RoomId;
    return move;
}

} // namespace

void IAIActionMoveReasoner::ThrowWrongInstruction(const ActionDesc& action, const std::type_info& expected) {
    throw std::invalid_argument(fmt::format(
        "[AIActionMoveReasoner] Invalid action instruction for AIActionMoveReasoner! Action type is: {}\n"
        "ActionMoveReasoner expects instruction of type [{}] but instruction provided from the action is [{}]!",
        EnumName(action.actionType), FullTypeName(expected), HeldTypeName(action.actionData)));
}

TileLocation AIPickRandomRoomOfBestScoredReasoner::ChooseMove(AIPlayer& player,
                                                              const MovePawnInstruction& instruction) const {
    AIZareSheet& sheet = player.ZareSheet();
    sheet.Evaluate(*m_ZareSheetItemEvaluator, DravikCardCategory::Room);
    BestScored<int> best;
    const auto consider = [&](int roomId) { best.Offer(roomId, sheet.GetUtilityOfCardById(roomId)); };

    const auto board = MainController::InGameBoardController();
    if (const auto here = board->GetRoom(player.GameData().GetRoomOfCharacterByCharacterId(player.CharacterId()))) {
        std::vector<Ref<Board::Room>> neighbours;
        here->GetConnectedRooms(neighbours);
        for (const auto& neighbour : neighbours)
            consider(neighbour->RoomId());
        if (instruction.CanStayPut)
            consider(here->RoomId());
    }

    std::vector<Ref<Board::BoardTile>> tiles;
    board->GetBoardTilesPlayerReaches(tiles, player.PlayerId(), instruction.Distance, instruction.CanStayPut);
    for (const auto& tile : tiles)
        if (const auto room = board->GetRoomOfTile(tile); room && !Utils::Contains(best.candidates, room->RoomId()))
            consider(room->RoomId());

    if (!best.candidates.empty()) {
        const auto room = board->GetRoom(player.Random().Pick(best.candidates));
        if (const TileLocation door = board->FindNearestDoorToRoom(*room, player.PlayerId()); door.IsValid())
            return door;
    }
    if (tiles.empty())
        return board->GetPawnOfPlayer(player.PlayerId())->GridLocation();
    return player.Random().Pick(tiles)->Location();
}

SelectSuggestionMove
AISuggestCardsPerCategoryReasoner::ChooseMove(AIPlayer& player, const SelectSuggestionInstruction& instruction) const {
    player.ZareSheet().Evaluate(*m_ItemEvaluator);
    return Suggest(instruction,
                   [&](DravikCardCategory category) { return m_CategoryCardPicker->PickCardId(player, category); });
}

SelectSuggestionMove
AISuggestCardsIncludeOwnByRandomReasoner::ChooseMove(AIPlayer& player,
                                                     const SelectSuggestionInstruction& instruction) const {
    SelectSuggestionMove move = m_DecoratedReasoner->ChooseMove(player, instruction);
    if (!player.Random().DrawsAtMost(m_Percentage))
        return move;
    const int ownCard = player.Random().Pick(player.GameData().GetPlayerHand(player.PlayerId()));
    const DravikCardCategory category = player.ZareSheet().GetCategoryOfCardId(ownCard);
    if (category != DravikCardCategory::Room || instruction.IsAnyRoomAllowed)
        SlotOf(move, category) = ownCard;
    return move;
}

SelectSuggestionMove
AISuggestCardsMessUpIfCorrectGuessInXTurnsReasoner::ChooseMove(AIPlayer& player,
                                                               const SelectSuggestionInstruction& instruction) const {
    SelectSuggestionMove move = m_DecoratedReasoner->ChooseMove(player, instruction);
    if (player.CurrentRound() >= m_RoundToMessUpUntil)
        return move;
    const std::vector<int> envelope = player.GameData().GetMurderEnvelope();
    while (RevealAccusationNode::DoesEnvelopeContainCards(envelope, move.roomId, move.suspectId, move.weaponId)) {
        const auto spoiled =
            player.Random().DrawsAtMost(49) ? DravikCardCategory::Character : DravikCardCategory::Weapon;
        SlotOf(move, spoiled) = GetRandomCardId(player, spoiled);
    }
    return move;
}

SelectSuggestionMove AIRandomSuggestionMoveReasoner::ChooseMove(AIPlayer& player,
                                                                const SelectSuggestionInstruction& instruction) const {
    return Suggest(instruction, [&](DravikCardCategory category) { return GetRandomCardId(player, category); });
}

namespace AIRespondSuggestionMoveReasoner {

RespondSuggestionMove
AIRandomRespondSuggestionMoveReasoner::ChooseMove(AIPlayer& player, const RespondSuggestionInstruction& asked) const {
    std::vector<int> held{asked.suspectId, asked.weaponId, asked.roomId};
    std::erase_if(held, [&](int cardId) { return !Holds(player, cardId); });
    return RespondSuggestionMove::Showing(held.empty() ? kNoCard : player.Random().Pick(held));
}

RespondSuggestionMove
AIRespondToSuggestionWithOrderSuspectWeaponRoom::ChooseMove(AIPlayer& player,
                                                            const RespondSuggestionInstruction& asked) const {
    const bool hasSuspect = Holds(player, asked.suspectId);
    const bool hasWeapon = Holds(player, asked.weaponId);
    const bool hasRoom = Holds(player, asked.roomId);
    const int suspectBound = hasSuspect ? m_CharacterProbability : 0;
    const int weaponBound = suspectBound + (hasWeapon ? m_WeaponProbability : 0);
    const int draw = player.Random().Range(0, weaponBound + (hasRoom ? m_RoomProbability : 0));

    if (hasSuspect && draw <= suspectBound)
        return RespondSuggestionMove::Showing(asked.suspectId);
    if (hasWeapon && draw <= weaponBound)
        return RespondSuggestionMove::Showing(asked.weaponId);
    return RespondSuggestionMove::Showing(hasRoom ? asked.roomId : kNoCard);
}

MoveReasonerPtr RandomRespond() {
    return Shared<AIRandomRespondSuggestionMoveReasoner>();
}

MoveReasonerPtr CharacterWeaponRoomInOrderRespond() {
    static const auto reasoner = std::make_shared<AIRespondToSuggestionWithOrderSuspectWeaponRoom>(60, 30, 10);
    return reasoner;
}

} // namespace AIRespondSuggestionMoveReasoner

SelectAccusationMove
AIAccuseCorrectCardsFromEnvelopeReasoner::ChooseMove(AIPlayer& player, const SelectAccusationCardsInstruction&) const {
    SelectAccusationMove move;
    for (const int cardId : player.GameData().GetMurderEnvelope())
        SlotOf(move, player.ZareSheet().GetCategoryOfCardId(cardId)) = cardId;
    return move;
}

SelectAccusationMove
AIAccuseCardsKnownInZareSheetRandomOtherwiseReasoner::ChooseMove(AIPlayer& player,
                                                                 const SelectAccusationCardsInstruction&) const {
    SelectAccusationMove move;
    for (const auto category : {DravikCardCategory::Character, DravikCardCategory::Weapon, DravikCardCategory::Room}) {
        const int deduced = player.ZareSheet().GetEnvelopeCardIdOfCategory(category);
        SlotOf(move, category) = deduced != kNoCard ? deduced : GetRandomCardId(player, category);
    }
    return move;
}

MoveReasonerPtr AIDefaultReasoner::NullMoveActionReasoner() {
    return Shared<AINullMoveReasoner>();
}

int AIDefaultReasoner::GetRandomCardId(AIPlayer& player, DravikCardCategory category) {
    const auto items = player.ZareSheet().ItemsOfCategory(category);
    return player.ZareSheet().GetCardIdOfIndex(player.Random().Range(items.front(), items.back() + 1));
}

} // namespace KVB::Dravik::AI
