/*
 * Handles the dice roll and the pawn's move, with the game store as the link to other steps.
 * Building an offer only reads the store; the ApplyMove methods write to it, and each checks its
 * input again before it does. The roll leaves its faces and their sum there, and the pawn's move
 * offers a distance read from a configured key and records the character's new room and location.
 */
#include "game/rules/TurnNodes.h"

#include "ai/Config.h"
#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Player.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <numeric>

namespace KVB::Dravik::Rules {

ActionInstruction RollDiceNode::GetActionInstructionData(int playerId) const {
    // Only a human's move ends the tutorial's fixed roll, so a table of computers must not begin with it.
    const bool isTutorial = !AI::Config::IsPureAI && Prefs().GetInt(kTutorialDiceRollKey) == 0;
    Player* player = GetPlayerById(playerId);
    // The tutorial faces take precedence over the player's own roll. An id without a player gives
    // no faces, which then fail the count check unless the definition asks for zero dice.
    const DiceFaces faces = isTutorial ? m_TutorialDice : player ? player->GetCurrentDiceRoll() : DiceFaces{};
    if (ValidateDice(faces))
        return faces;
    Log::Error("[RollDiceNode] Faild to get valid dice faces for player {}!", playerId);
    return {};
}

bool RollDiceNode::ValidateDice(const DiceFaces& faces) const {
    if (std::ssize(faces) != m_Def.NumDices) {
        Log::Error("[RollDiceNode] Invalid number {} of dice! Possible num dice: {}.", faces.size(), m_Def.NumDices);
        return false;
    }
    // Both bounds are inclusive: with two dice and a maximum of 6, {4, 2} passes and {4, 7} fails.
    for (const int face : faces) {
        if (face < m_Def.MinNumber || face > m_Def.MaxNumber) {
            Log::Error("[RollDiceNode] Invalid die face {}! Possible face between {} and {}.", face, m_Def.MinNumber,
                       m_Def.MaxNumber);
            return false;
        }
    }
    return true;
}

bool RollDiceNode::ApplyMove(int playerId, const DiceFaces& faces) {
    Player* player = GetPlayerById(playerId);
    if (!player)
        return false;
    // Consumed before the faces are checked, so the held roll is used up even when the check below
    // returns false.
    player->ConsumeDiceRoll();
    if (!ValidateDice(faces))
        return false;
    // With the classic definition, {4, 2} stores 4 under "Dice0.Value", 2 under "Dice1.Value" and
    // 6 under "DiceSum". The key pattern comes from the definition, hence the runtime format.
    for (std::size_t die = 0; die < faces.size(); ++die)
        GameData().SetInt(fmt::format(fmt::runtime(m_Def.DiceFieldFormatKey), die), faces[die]);
    GameData().SetInt(m_Def.DiceFieldSumKey, std::reduce(faces.begin(), faces.end()));
    return true;
}

bool MovePawnNode::CanStayPut(int playerId) const {
    // The list is tested first, so the result of AllSatisfied for an empty list never counts.
    return !m_ConditionsToStayPut.empty() && AllSatisfied(m_ConditionsToStayPut, GameData(), playerId);
}

ActionInstruction MovePawnNode::GetActionInstructionData(int playerId) const {
    return MovePawnInstruction{GameData().GetAsInt(m_DistanceToMoveKey), CanStayPut(playerId)};
}

bool MovePawnNode::IsMoveLegal(int /*playerId*/, const TileLocation& target) const {
    return static_cast<bool>(MainController::InGameBoardController()->GetBoardTile(target));
}

bool MovePawnNode::ApplyMove(int playerId, const TileLocation& target) {
    const auto tile = MainController::InGameBoardController()->GetBoardTile(target);
    if (!tile)
        return false;
    const int characterId = GameData().GetCharacterOfPlayer(playerId);
    // Written on every move: a room tile gives its subtype as the room id, and another tile gives
    // 0, which clears the room that the character has left.
    GameData().SetRoomOfCharacter(characterId, tile->Type() == TileType::Room ? tile->SubType() : 0);
    GameData().SetLocationOfCharacter(characterId, target);
    return true;
}

} // namespace KVB::Dravik::Rules
