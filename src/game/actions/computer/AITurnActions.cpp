/*
 * Plays a computer player's turn on the board, from the opening through the dice and the pawn's
 * walk to the end of the turn. Dice and pawn each run on a small state machine: OnStart prepares
 * the view and waits, a granted request supplies the result to show, and OnUpdate then advances by
 * at most one state per call. Both raise the time scale in OnStart and put it back to 1 in OnStop,
 * so those two must stay paired.
 */
#include "game/actions/computer/AITurnActions.h"

#include "board/cameras/FollowPawnCameraMovement.h"
#include "board/visuals/RoomLabelController.h"
#include "game/actions/Staging.h"
#include "ui/hud/InfoPopUpOneLiner.h"

namespace KVB::Dravik::Actions {
namespace {

using namespace Staging;

constexpr float kRollTimeScale = 2;
constexpr float kMoveTimeScale = 1.25f;
// OnStart hands the follow movement this factor and OnStop hands it the reciprocal, 1 / 2 = 0.5,
// so both calls change with this value.
constexpr float kChaseFactor = 2;

} // namespace

// The climb's lead over the banner is derived from the travel time, 1 / 2 = 0.5, and unlike the
// other two times it does not pass through Paced.
void AIStartTurnAction::OnStart(const ActionInstruction& /*data*/) {
    m_Opening.Begin(PlayerId(), false,
                    {.travel = Paced(m_TimeToReachPlayerInSec, 0.001f),
                     .bannerDelay = Paced(1),
                     .climbAheadOfBanner = m_TimeToReachPlayerInSec / 2});
}

void AIRollDiceAction::OnStart(const ActionInstruction& data) {
    Time::SetScale(kRollTimeScale);
    Log::Info("[AI-RollDice] OnStart!");
    const DiceFaces* faces = ReadDiceOffer(data);
    // Without dice in the offer the state stays Disabled, so OnUpdate does nothing unless a
    // request is granted.
    if (!faces)
        return;
    m_DiceRoll = *faces;
    HideRoomBackdrop();
    Log::Info("[AI-RollDice] Player {} can roll the Dice", PlayerId());
    LookAtWholeBoard(2);
    m_SubState = RollDiceState::WaitForRequest;
}

// The granted faces replace the ones read from the offer, so the throw shows the result that was
// granted. This is also the way out of WaitForRequest, in which OnUpdate idles.
void AIRollDiceAction::OnActionRequestGranted(const ActionMove& move) {
    m_DiceRoll = std::get<DiceFaces>(move);
    m_SubState = RollDiceState::WaitCameraIsAtRollDiceLocation;
}

void AIRollDiceAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Info("[AI-RollDiceAction] AI was blocked to perform dice roll!");
    TheDice().ResetDice();
}

void AIRollDiceAction::OnUpdate() {
    Board::DiceController& dice = TheDice();
    switch (m_SubState) {
    case RollDiceState::WaitCameraIsAtRollDiceLocation:
        // With IsPureAI set the camera is not waited for. Otherwise the dice are held back until
        // it has come to rest.
        if (AI::Config::IsPureAI || !TheCamera().IsCameraInTransition()) {
            dice.Show(m_DiceRoll, false);
            m_SubState = RollDiceState::DisplayDiceToRoll;
        }
        break;
    case RollDiceState::DisplayDiceToRoll:
        ShowTurnBanner(false);
        m_SubState = RollDiceState::DisplayPlayerName;
        break;
    case RollDiceState::DisplayPlayerName:
        // Roll is tried only on prepared dice. If it returns false the state stays as it is, so
        // the next update tries again.
        if (dice.IsPrepared() && dice.Roll())
            m_SubState = RollDiceState::Rolling;
        break;
    case RollDiceState::Rolling:
        if (dice.State() == Board::DiceController::DiceState::DicesShown)
            m_SubState = RollDiceState::Displaying;
        break;
    case RollDiceState::Displaying:
        // The countdown is the left operand, so it is asked, and stepped, on each update spent
        // here, and the user can cut the wait short. The state does not change afterwards:
        // m_RollingDiceReady is what ends the action.
        if (m_DelayInSecToDisplayDiceResult.IsOverElseStep() || dice.IsUserTriggerFinish()) {
            dice.Finish();
            m_RollingDiceReady = true;
        }
        break;
    case RollDiceState::Disabled:
    case RollDiceState::WaitForRequest: break;
    }
}

void AIRollDiceAction::OnRequestCancel() {
    Log::Info("[AI-RollDiceAction] You won't roll the dices right now. You decided to perform another action!");
    CancelAction();
}

void AIRollDiceAction::OnStop() {
    m_SubState = RollDiceState::Disabled;
    TheDice().Hide();
    HideTurnBanner();
    Time::SetScale(1);
}

void AIMovePawnAction::OnStart(const ActionInstruction& /*data*/) {
    Log::Info("[MovePawn] OnStart!");
    m_PawnIdToMove = TheBoard().GetPawnIdOfPlayer(PlayerId());
    LookAtWholeBoard(0.5f);
    TheCamera().FollowMovement().SetMovememntModifier(kChaseFactor);
    Time::SetScale(kMoveTimeScale);
    m_MoveState = AIMoveState::WaitForActionRequest;
}

void AIMovePawnAction::OnActionRequestGranted(const ActionMove& move) {
    m_TargetLocation = std::get<TileLocation>(move);
    GoOnAfter(kDelayInSecToWaitBeforeShowingRoomLabels, AIMoveState::DisplayRoomLabels);
}

void AIMovePawnAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Info("[MovePawn] AI cannot move!");
}

// Sets the next state at once, but OnUpdate does nothing until the deadline has passed. If a move
// is granted at time 10 and Paced returns its input unchanged, the labels appear on the first
// update from 10.5 on, and the camera sets off at least 1.5 seconds after that.
void AIMovePawnAction::GoOnAfter(float seconds, AIMoveState state) {
    m_TimeToGoOn = Time::Now() + Paced(seconds, 0.01f);
    m_MoveState = state;
}

void AIMovePawnAction::OnUpdate() {
    if (Time::Now() < m_TimeToGoOn)
        return;
    switch (m_MoveState) {
    case AIMoveState::DisplayRoomLabels:
        TheBoard().HighlightTile(m_TargetLocation);
        TheRoomLabels().ShowRoomLabels(true);
        GoOnAfter(kTimeToDisplaySelectedRoomLabel, AIMoveState::WaitToZoomCameraToPawn);
        break;
    case AIMoveState::WaitToZoomCameraToPawn:
        TheCamera().FollowPawnOfPlayer(PlayerId(), m_TargetLocation);
        m_MoveState = AIMoveState::TriggerMoveOfPawn;
        break;
    case AIMoveState::TriggerMoveOfPawn:
        // The pawn stays put until the camera is approaching. Changing the state together with the
        // call makes sure that the walk is started once.
        if (TheCamera().IsCameraApproaching()) {
            WalkPawn(PlayerId(), m_TargetLocation);
            m_MoveState = AIMoveState::WaitForPawnFinishedMoving;
        }
        break;
    case AIMoveState::WaitForPawnFinishedMoving:
        if (!TheBoard().IsPawnMoving(m_PawnIdToMove))
            m_MoveState = AIMoveState::Finished;
        break;
    // Undefined, WaitForActionRequest and Finished have nothing to advance.
    default: break;
    }
}

void AIMovePawnAction::OnStop() {
    EndMove(PlayerId());
    TheCamera().FollowMovement().SetMovememntModifier(1 / kChaseFactor);
    Time::SetScale(1);
}

void AIMovementBlockedAction::OnStart(const ActionInstruction& /*data*/) {
    const auto notice = FindScreen<InfoPopUpOneLiner>();
    notice->Hide();
    notice->Show(InfoPopUpOneLiner::AppearAnimationType::MoveInFromLeft, "$i2.InfoPopUp/PlayerXIsBlocked$",
                 InfoPopUpOneLiner::Location::Top);
}

// Steps the same countdown as OnUpdate, so time spent waiting counts towards the banner's two
// seconds. A cancel is carried out only when they are over: asked for after 0.5 seconds, it takes
// effect at 2.
void AIMovementBlockedAction::OnWaitForInteraction() {
    m_TimeToDisplayMovementBlockedBanner.Step();
    if (m_IsCancel && m_TimeToDisplayMovementBlockedBanner.IsOver())
        CancelAction();
}

void AIMovementBlockedAction::OnStop() {
    FindScreen<InfoPopUpOneLiner>()->Hide();
    HideTurnBanner();
}

void AIEndTurn::OnStop() {
    ClearAnswerMarks();
}

} // namespace KVB::Dravik::Actions
