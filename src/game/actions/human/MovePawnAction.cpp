/*
 * Lets a human player choose a target for the pawn and walks it there. SetReachableRooms lights
 * the targets, a tap is only recorded by OnBoardTilePressed, and OnWaitForInteraction decides
 * whether it needs the hint card before ExecuteMove sends the request. After the grant, OnUpdate
 * waits for the camera, starts the walk and watches for its end. Arming or disarming the card
 * lights the board anew, and the ids in m_ReachableRooms keep what the roll alone allows.
 */
#include "game/actions/human/MovePawnAction.h"

#include "board/visuals/RoomLabelController.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameController.h"
#include "game/actions/Staging.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterController.h"
#include "game/rules/TurnNodes.h"
#include "kit/Extensions.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik::Actions {

using namespace Staging;

namespace {

void ShowMovePrompt(bool show) {
    MainController::UI()->FindCanvas("MovePrompt")->Show(show);
}

} // namespace

void MovePawnAction::OnStart(const ActionInstruction& data) {
    Log::Info("[MovePawn] OnStart!");
    // Kept as a member because the roll's targets have to be lit again when the card is disarmed.
    m_DiceMoveInstruction = std::get<Rules::MovePawnInstruction>(data);
    m_PawnToMove = TheBoard().GetPawnIdOfPlayer(PlayerId());
    Bus().RegisterListener("MoveRoomBoosterArmed", {this, &MovePawnAction::OnMoveRoomBoosterArmed});
    Bus().RegisterListener("MoveRoomBoosterDisarmed", {this, &MovePawnAction::OnMoveRoomBoosterDisarmed});
    SetReachableRooms(false);
}

// Runs at the start and again when the card is armed or, unspent, disarmed. Old highlights go
// first, so the lit rooms read back below belong to this pass alone.
void MovePawnAction::SetReachableRooms(bool forceAll) {
    TheBoard().ResetRoomHighlights();
    StartPhaseTimer();
    const int targets = LightTargets(forceAll);
    const std::vector<int> litRooms = Board::RoomExtensions::GetCardIds(TheBoard().GetHighlightedRooms());
    ScreenData().SetIntArray("HighlightedRoomCardIds", litRooms);
    // Skipped while all rooms are lit. Otherwise each room would count as reached by the roll and
    // no tap would spend the card.
    if (!forceAll)
        m_ReachableRooms = litRooms;
    // The one-time setup must come after m_ReachableRooms is filled, because BeginChoice reads it.
    // Fewer than two targets, that is 0 or 1, count as limited movement.
    if (!std::exchange(m_Initialised, true))
        BeginChoice(targets < 2);

    // A tap made on the previous set of targets no longer counts.
    m_IsLocationSet = false;
    LookAtWholeBoard(1);
    TheRoomLabels().ShowRoomLabels(true);
    TheRoomLabels().UpdateAndShowRoomLables();
    OfferLessons(!litRooms.empty());
    Prefs().SetInt(Rules::kTutorialDiceRollKey, 1);
}

// Counts rooms when all are forced, but tiles when the roll decides.
int MovePawnAction::LightTargets(bool forceAll) {
    Board::BoardController& board = TheBoard();
    if (forceAll) {
        board.HighlightAllRooms(true);
        return static_cast<int>(board.GetAllRooms().size());
    }
    const auto [distance, canStayPut] = m_DiceMoveInstruction;
    const int tiles = board.HighlightTilesForPawnMovement(PlayerId(), distance, true, canStayPut);

    // A pawn that is shut in on a corridor can only stay where it is.
    if (const Board::Pawn& pawn = PawnOf(PlayerId()); tiles == 0 && !pawn.CurrentRoom())
        board.HighlightTiles(pawn.GridLocation(), 0, true);
    // Still 0 when only the pawn's own tile was lit above, so the player gets the notice about
    // limited movement.
    return tiles;
}

void MovePawnAction::BeginChoice(bool isLimitedMovement) {
    // The card is announced as usable only if it could add a room. With 3 of 9 rooms in reach the
    // event is sent, with 9 of 9 it is not.
    if (m_ReachableRooms.size() < TheBoard().GetAllRooms().size())
        Bus().SendEvent("MoveBoosterUsable");
    TheBoard().RegisterListener(this);
    ShowMovePrompt(true);
    m_IsLimitedMovement = isLimitedMovement;
    if (isLimitedMovement)
        FindScreen<InfoPopUpOneLiner>()->Push(InfoPopUpOneLiner::AppearAnimationType::MoveInFromLeft,
                                              "$i2.InfoPopUp/YourselfIsBlockedLimitedMovement$",
                                              InfoPopUpOneLiner::Location::Top);
}

void MovePawnAction::OfferLessons(bool isAnyRoomLit) const {
    constexpr const char* kHintCardLesson = "BoosterMoveIntroInstructions";
    FTUEController& tutorial = *MainController::GameController()->FTUEController();
    tutorial.ShowBanner("MovePawnInstructions");
    // The lesson about the hint card is offered only when no room is lit, at least one game has
    // been played and HintFTUEPlayed returns false. The cards are granted before the banner that
    // explains them.
    if (isAnyRoomLit || GameController::GamesPlayed() < 1 ||
        tutorial.HintFTUEPlayed(kHintCardLesson, "ACHIEVEMENT_FTUE_HINT_MOVE"))
        return;
    FTUEController::GrantHintCards("AWARD_FTUE_HINT_MOVE", "FTUEHintMove");
    tutorial.ShowBanner(kHintCardLesson);
}

void MovePawnAction::OnMoveRoomBoosterArmed() {
    if (State() == ActionState::WaitForInteraction)
        SetReachableRooms(true);
}

// Only a payload of false means that the card was spent; true, or something that is not a bool,
// counts as unspent. An unspent card brings back the roll's targets while the player is still
// choosing. In the other cases just the chosen tile stays lit.
void MovePawnAction::OnMoveRoomBoosterDisarmed(const Payload& isUnspent) {
    const bool* flag = std::any_cast<bool>(&isUnspent);
    const bool isSpent = flag && !*flag;
    if (!isSpent && State() == ActionState::WaitForInteraction)
        return SetReachableRooms(false);
    TheBoard().ResetRoomHighlights();
    TheBoard().HighlightTile(m_Location);
}

void MovePawnAction::OnBoardTilePressed(TileLocation location) {
    // The card is spent on the room that was tapped, whatever is tapped while the answer is on its way.
    if (m_MovePending || State() != ActionState::WaitForInteraction)
        return;
    m_Location = location;
    m_IsLocationSet = true;
    StopPhaseTimer(PlatformAnalytics::Parameter::ActionPhaseChooseARoom);
}

void MovePawnAction::OnWaitForInteraction() {
    if (!m_IsLocationSet || m_MovePending)
        return;
    if (std::exchange(m_IsLimitedMovement, false))
        FindScreen<InfoPopUpOneLiner>()->Pop();

    const Ref<Board::Room> room = TheBoard().GetRoomOfTile(TheBoard().GetBoardTile(m_Location));
    // A corridor tile has no room and never asks for the card. If the roll reaches rooms 2 and 5,
    // a tap on room 7 spends it and a tap on 5 does not.
    if (room && !Utils::Contains(m_ReachableRooms, room->RoomId())) {
        // Set before the call, because ExecuteMove clears it. Should the answer come back at once,
        // setting it afterwards would block further taps.
        m_MovePending = true;
        MainController::BoosterController()->ConsumeBooster(kMoveRoomBoosterId, {this, &MovePawnAction::ExecuteMove});
        return;
    }
    Bus().SendEvent("OnBoosterCancelled", kMoveRoomBoosterId);
    ExecuteMove(true);
}

// Runs directly for a target within the roll, or as the answer to spending the card. Both flags
// are cleared first, so after a failure the player can tap again.
void MovePawnAction::ExecuteMove(bool allowed) {
    m_IsLocationSet = m_MovePending = false;
    if (!allowed) {
        Log::Error("[MovePawn] Booster for moving {} to {} failed to consume", m_PawnToMove, m_Location.ToString());
        return Bus().SendEvent("OnBoosterCancelled", kMoveRoomBoosterId);
    }
    Log::Info("[MovePawn] Request move of pawn {} to {}.", m_PawnToMove, m_Location.ToString());
    // A refused request returns before the listener is removed, so the board keeps reporting taps.
    if (!RequestAction(m_Location))
        return Log::Error("[MovePawn] Invalid request to move pawn {} to {}!", m_PawnToMove, m_Location.ToString());

    TheBoard().HighlightTile(m_Location);
    TheRoomLabels().UpdateAndShowRoomLables();
    Bus().SendEvent("PawnMoveStarted");
    TheBoard().UnregisterListener(this);
}

void MovePawnAction::OnActionRequestGranted(const ActionMove& move) {
    // From here on the location in the granted move counts, and both the camera and the walk use
    // it.
    m_Location = std::get<TileLocation>(move);
    Log::Info("[MovePawn] You move to [{}]!", m_Location.ToString());
    ShowMovePrompt(false);
    TheCamera().FollowPawnOfPlayer(PlayerId(), m_Location);
    ScreenData().SetIntArray("HighlightedRoomCardIds", {});
}

void MovePawnAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Info("[MovePawn] You cannot move!");
}

void MovePawnAction::OnUpdate() {
    // The walk is started once, when the camera approaches. Its end is checked from the next
    // update on, and the action is ready only when pawn and camera are both at rest.
    if (m_CameraOnPawn) {
        m_Ready = !TheBoard().IsPawnMoving(m_PawnToMove) && !TheCamera().IsCameraInTransition();
    } else if (TheCamera().IsCameraApproaching()) {
        m_CameraOnPawn = true;
        WalkPawn(PlayerId(), m_Location);
    }
}

void MovePawnAction::OnRequestCancel() {
    Log::Info("[MovePawn] You don't want to move!");
    CancelAction();
}

void MovePawnAction::OnStop() {
    Log::Info("[MovePawn] OnStop!");
    // Also covers an action that stops before a move was accepted, when ExecuteMove has not
    // removed the listener.
    TheBoard().UnregisterListener(this);
    EndMove(PlayerId());
    ScreenData().SetIntArray("ActiveDravikCards", {});
}

} // namespace KVB::Dravik::Actions
