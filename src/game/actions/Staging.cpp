/*
 * Gathers the board, camera, screen and analytics calls that human and computer actions share. It
 * keeps no state of its own: the functions look up the live controllers on every call and pass
 * changes on to them. The getters return references, so they may be used only while the match's
 * controllers exist. A card reveal runs in three steps, PrepareCardReveal, ShowCardReveal and
 * EndCardReveal, of which the last undoes the marks set by the first.
 */
#include "game/actions/Staging.h"

#include "board/characters/CharacterController.h"
#include "board/themes/RoomController.h"
#include "board/visuals/RoomLabelController.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/PhaseTimer.h"
#include "online/DravikAnalytics.h"
#include "shell/SaveManager.h"
#include "ui/accusation/RevealAccusationUI.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/TurnPrompts.h"
#include "ui/suggestion/RespondSuggestionUI.h"
#include "ui/suggestion/RevealSuggestionCardUI.h"

namespace KVB::Dravik::Actions::Staging {
namespace {

using namespace Rules;

CardController& TheCards() {
    return *MainController::GameController()->cardController();
}

/// The notebook and the players' panels light these cards and this player.
void SetCardsInQuestion(std::vector<int> cards, int playerId) {
    // The list is taken by value and moved on, so callers can pass a braced list without a further
    // copy.
    ScreenData().SetIntArray("ActiveDravikCards", std::move(cards));
    ScreenData().SetInt("ActivePlayerId", playerId);
}

} // namespace

Board::BoardController& TheBoard() {
    return *MainController::InGameBoardController();
}

Board::DiceController& TheDice() {
    return *TheBoard().Dice();
}

Cameras::CameraController& TheCamera() {
    return *MainController::GameController()->CameraController();
}

RoomLabelController& TheRoomLabels() {
    return *MainController::GameController()->RoomController()->m_RoomLabelController;
}

GameDatabase& GameData() {
    return MainController::GameController()->GameData();
}

UI::UIDatabase& ScreenData() {
    return MainController::UI()->Database();
}

Board::Pawn& PawnOf(int playerId) {
    return *TheBoard().GetPawnOfPlayer(playerId);
}

void StartPhaseTimer() {
    // The same event starts and stops the timer: without a parameter it starts, with a step as
    // parameter it stops.
    Bus().SendEvent(PhaseTimer::kEvent);
}

void StopPhaseTimer(PlatformAnalytics::Parameter step) {
    Bus().SendEvent(PhaseTimer::kEvent, step);
}

void LookAtWholeBoard(float seconds) {
    TheCamera().MoveToLocator("BirdEye", Transition::SCurve, seconds);
}

void ShowTurnBanner(bool isLocalPlayer) {
    // The banner is optional: in a scene without it, the three banner functions do nothing.
    if (const auto banner = FindScreen<UI::CurrentPlayerTurnUI>())
        banner->Show(isLocalPlayer);
}

void HideTurnBanner() {
    if (const auto banner = FindScreen<UI::CurrentPlayerTurnUI>())
        banner->Hide();
}

void HideRoomBackdrop() {
    if (const auto banner = FindScreen<UI::CurrentPlayerTurnUI>())
        banner->HideRoom();
}

void ClearAnswerMarks() {
    // An id of -1 stands for no player.
    FindScreen<SecondaryPlayerHUDController>()->OnPlayerSuggesting(-1, false);
    FindScreen<MainPlayerHUDController>()->OnEndPlayerSuggesting();
}

const DiceFaces* ReadDiceOffer(const ActionInstruction& data) {
    // Unlike std::get, get_if does not throw on another instruction. The pointer returned leads
    // into the caller's data and is valid only as long as that lives.
    const auto* faces = std::get_if<DiceFaces>(&data);
    if (!faces)
        Log::Error("Received invalid data for dice roll");
    return faces;
}

void WalkPawn(int playerId, TileLocation target) {
    const Board::Pawn& pawn = PawnOf(playerId);
    // The tile counts only for a pawn on the grid. One standing on tile A with target A stays put,
    // while a pawn that is off the grid is moved even if its grid location still reads A.
    if (pawn.Location() != Board::Pawn::LocationType::OnGrid || pawn.GridLocation() != target)
        TheBoard().MovePawnOfPlayer(playerId, target);
}

void EndMove(int playerId) {
    TheBoard().DimTiles();
    TheRoomLabels().ShowRoomLabels(false);
    TheCamera().StopFollowPawn();
    TheDice().Randomize();
    PawnOf(playerId).Highlight(false);
}

void SummonSuspect(const SelectSuggestionMove& move) {
    // The move names a card, but the board moves characters, so the card id is translated first.
    TheBoard().TeleportCharacterToRoom(MainController::Characters()->GetCharacterIdByCardId(move.suspectId),
                                       move.roomId);
}

// Looks for each of the three cards in the player's hand; a card not held comes back as null. The
// screen opens even when all three are null, and the result is then false, which the computer's
// answer uses to note that the player has none of them.
bool ShowAnswerScreen(const RespondSuggestionInstruction& asked, int playerId, bool interactable) {
    const std::vector<int> hand = GameData().GetPlayerHand(playerId);
    const CardPtr room = TheCards().GetCardFromHand(hand, asked.roomId);
    const CardPtr suspect = TheCards().GetCardFromHand(hand, asked.suspectId);
    const CardPtr weapon = TheCards().GetCardFromHand(hand, asked.weaponId);
    SetCardsInQuestion({asked.roomId, asked.weaponId, asked.suspectId}, playerId);
    FindScreen<RespondSuggestionUI>()->Show(room, suspect, weapon, playerId, interactable);
    return room || suspect || weapon;
}

void HideAnswerScreen() {
    FindScreen<RespondSuggestionUI>()->Hide();
}

void PrepareCardReveal(const RevealSuggestedCardInstructions& instructions, Listener<> onContinue) {
    // The player to light is the holder of the revealed card, not the one who made the suggestion.
    SetCardsInQuestion({instructions.RoomId, instructions.SuspectId, instructions.WeaponId},
                       GameData().GetPlayerIdHoldingCard(instructions.RevealedCardId));
    // Added to the screen's event on each call, so call this once per reveal. The listener's owner
    // decides how long it lasts.
    FindScreen<UI::RevealSuggestionCardUI>()->OnContinue.Add(std::move(onContinue));
}

// The screen gets the data of the revealed card even when it is to stay face down; only the flag
// tells it whether to display the card.
void ShowCardReveal(const RevealSuggestedCardInstructions& instructions, bool isFaceUp) {
    FindScreen<UI::RevealSuggestionCardUI>()->Show({
        .IsDisplayCard = isFaceUp,
        .CardOwnerName = fmt::format("<Player{}>", GameData().GetPlayerIdHoldingCard(instructions.RevealedCardId)),
        .Room = TheCards().GetMetaDataForId(instructions.RoomId),
        .Suspect = TheCards().GetMetaDataForId(instructions.SuspectId),
        .Weapon = TheCards().GetMetaDataForId(instructions.WeaponId),
        .Revealing = TheCards().GetMetaDataForId(instructions.RevealedCardId),
    });
}

void ShowCardRevealPrevented() {
    FindScreen<UI::RevealSuggestionCardUI>()->ShowRevealPrevented();
}

void EndCardReveal() {
    ClearAnswerMarks();
    FindScreen<UI::RevealSuggestionCardUI>()->Hide();
    // An empty list and player -1 put out the lights that PrepareCardReveal switched on.
    SetCardsInQuestion({}, -1);
}

void ShowEnvelopeReveal(const RevealAccusationInstruction& accusation, bool isLocalPlayer) {
    FindScreen<RevealAccusationUI>()->Show(
        TheCards().GetMetaDataForId(accusation.roomId), TheCards().GetMetaDataForId(accusation.suspectId),
        TheCards().GetMetaDataForId(accusation.weaponId), accusation.correct, isLocalPlayer);
}

void HideEnvelopeReveal() {
    FindScreen<RevealAccusationUI>()->Hide();
}

void ReportEndOfGame(const RevealAccusationInstruction& accusation, bool isLocalPlayer) {
    // The local player has done well by accusing rightly, or by an opponent's accusing wrongly.
    const bool isLocalSuccess = accusation.IsCorrect() == isLocalPlayer;
    // For example, a computer that accuses wrongly gives false == false, a success for the local
    // player; one that accuses rightly gives true == false, a failure.
    DravikAnalytics::SendGameEndedEvent(MainController::GameSettings(), GameData(), isLocalPlayer, isLocalSuccess,
                                        accusation.correct);
    // From here on the match no longer counts as one in progress.
    MainController::SaveManager()->SetGameInProgress(false);
    GameController::IncrementGamesPlayed();
}

} // namespace KVB::Dravik::Actions::Staging
