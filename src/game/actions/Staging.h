#pragma once

#include "board/BoardController.h"
#include "board/cameras/CameraController.h"
#include "board/dice/DiceController.h"
#include "board/pawns/Pawn.h"
#include "game/ActionDesc.h"
#include "online/analytics/PlatformAnalytics.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"
#include "shell/UIController.h"

namespace KVB::Dravik {
class RoomLabelController;
}

/// What the human's and the computer's actions do alike on the board and the screens.
namespace KVB::Dravik::Actions::Staging {

Board::BoardController& TheBoard();
Board::DiceController& TheDice();
Cameras::CameraController& TheCamera();
RoomLabelController& TheRoomLabels();
GameDatabase& GameData();
UI::UIDatabase& ScreenData();
Board::Pawn& PawnOf(int playerId);

/// None where the scene has no such screen.
template <class T>
Ref<T> FindScreen() {
    return MainController::UI()->FindUI<T>();
}

/// Times a step of the human's turn for analytics.
void StartPhaseTimer();
void StopPhaseTimer(PlatformAnalytics::Parameter step);

void LookAtWholeBoard(float seconds);
void ShowTurnBanner(bool isLocalPlayer);
void HideTurnBanner();
void HideRoomBackdrop();
/// Takes the marks of the last suggestion off the players' panels.
void ClearAnswerMarks();

/// The faces of a dice offer; null, with an error in the log, for any other instruction.
const DiceFaces* ReadDiceOffer(const ActionInstruction& data);
/// Sets the pawn off, unless it is shut in on a corridor and the target is its own tile.
void WalkPawn(int playerId, TileLocation target);
/// Puts the board back to rest after a move.
void EndMove(int playerId);

/// Brings the suspect's pawn into the room.
void SummonSuspect(const Rules::SelectSuggestionMove& move);
/// Opens the answer screen for a player, and tells whether that player holds any of the three cards.
bool ShowAnswerScreen(const Rules::RespondSuggestionInstruction& asked, int playerId, bool interactable);
void HideAnswerScreen();

/// Marks the suggestion in the notebook and listens for the reveal screen to be left.
void PrepareCardReveal(const Rules::RevealSuggestedCardInstructions& instructions, Listener<> onContinue);
void ShowCardReveal(const Rules::RevealSuggestedCardInstructions& instructions, bool isFaceUp);
void ShowCardRevealPrevented();
void EndCardReveal();

void ShowEnvelopeReveal(const Rules::RevealAccusationInstruction& accusation, bool isLocalPlayer);
void HideEnvelopeReveal();
/// Tells analytics how the match went for the local player, and counts it as played: with the envelope open, it can
/// no longer be continued.
void ReportEndOfGame(const Rules::RevealAccusationInstruction& accusation, bool isLocalPlayer);

} // namespace KVB::Dravik::Actions::Staging
