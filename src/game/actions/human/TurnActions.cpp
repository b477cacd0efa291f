/*
 * Runs the steps of a player's turn: its opening, the dice throw, the notice of a blocked pawn and
 * the end-of-turn button. Each action sets its scene in OnStart, gets its move through
 * RequestAction and tidies up in OnStop. The dice throw has the longest path: the camera settles,
 * the dice appear, the throw raises an event, the next OnWaitForInteraction sends the request, and
 * OnUpdate closes the action once the result has been on show.
 */
#include "game/actions/human/TurnActions.h"

#include "game/actions/Staging.h"
#include "ui/accusation/InitiateAccusationUI.h"
#include "ui/hud/TurnPrompts.h"

#include <algorithm>
#include <numeric>

namespace KVB::Dravik::Actions {

using namespace Staging;

void StartTurnAction::OnStart(const ActionInstruction& /*data*/) {
    m_Opening.Begin(PlayerId(), true, {.travel = 2, .bannerDelay = 1});
}

void RollDiceAction::OnStart(const ActionInstruction& data) {
    const DiceFaces* faces = ReadDiceOffer(data);
    if (!faces)
        return;
    m_Data = *faces;
    HideRoomBackdrop();
    Bus().RegisterListener("DiceStartedRollingEvent", {this, &RollDiceAction::OnDiceStartedRolling});
    Bus().RegisterListener("DEBUGChangeDiceRollEvent", {this, &RollDiceAction::OnDEBUGChangeDiceRoll});
    LookAtWholeBoard(2);
    m_WaitForCameraIsReady = true;
    m_SubState = RollDiceState::DisplayDiceToRoll;
}

void RollDiceAction::OnWaitForInteraction() {
    if (m_WaitForCameraIsReady) {
        // Polled until the camera rests. The phase timer starts only then, so the camera's flight
        // is not counted as the player's time.
        if (TheCamera().IsCameraInTransition())
            return;
        StartPhaseTimer();
        m_WaitForCameraIsReady = false;
        TheDice().Show(m_Data, true);
        ShowTurnBanner(true);
    }
    // The exchange clears the flag as it reads it, so one throw leads to one request although this
    // method runs repeatedly.
    if (std::exchange(m_InitiatedRollingDice, false)) {
        Log::Info("[DiceRoll] Request Action.");
        RequestAction(m_Data);
    }
}

void RollDiceAction::OnDiceStartedRolling() {
    // Once the state is Rolling, a further start event neither stops the timer nor raises a second
    // request.
    if (m_SubState != RollDiceState::DisplayDiceToRoll)
        return;
    StopPhaseTimer(PlatformAnalytics::Parameter::ActionPhaseRollingDice);
    m_SubState = RollDiceState::Rolling;
    m_InitiatedRollingDice = true;
}

void RollDiceAction::OnDEBUGChangeDiceRoll(const Payload& faces) {
    const auto* wanted = std::any_cast<DiceFaces>(&faces);
    // Dice that are shown afresh after the throw would never land.
    if (!wanted || m_SubState != RollDiceState::DisplayDiceToRoll)
        return;
    Log::Info("[DiceRoll] OnDEBUGChangeDiceRoll!");
    TheDice().Hide();
    std::copy_n(wanted->begin(), std::min(wanted->size(), m_Data.size()), m_Data.begin());
    TheDice().Show(m_Data, true);
}

void RollDiceAction::OnActionRequestGranted(const ActionMove& /*move*/) {
    // After a throw by the player the state is already Rolling and the dice are in the air. Only a
    // grant that arrives before a throw has to set them rolling here.
    if (m_SubState == RollDiceState::DisplayDiceToRoll)
        TheDice().Roll();
}

void RollDiceAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Info("[RollDiceAction] You cannot roll the dices right now!");
    TheDice().ResetDice();
}

void RollDiceAction::OnUpdate() {
    Board::DiceController& dice = TheDice();
    if (dice.State() != Board::DiceController::DiceState::DicesShown)
        return;
    // The countdown of 1.5 steps only while the dice lie shown, and the player can cut it short.
    // IsActionPerformed then reports m_RollingDiceReady.
    if (m_TimeToDisplayDiceResult.IsOverElseStep() || dice.IsUserTriggerFinish()) {
        dice.Finish();
        Log::Info("[RollDiceAction] You rolled a {}!", std::reduce(m_Data.begin(), m_Data.end()));
        m_RollingDiceReady = true;
    }
}

void RollDiceAction::OnRequestCancel() {
    Log::Info("[RollDiceAction] You won't roll the dices right now. You decided to perform another action!");
    CancelAction();
}

void RollDiceAction::OnStop() {
    Log::Info("[DiceRoll] OnStop!");
    m_SubState = RollDiceState::Disabled;
    TheDice().Hide();
    HideTurnBanner();
}

void RollDiceAction::OnShutdown() {
    Log::Info("[DiceRoll] Unexpected shutdown!");
    m_SubState = RollDiceState::Disabled;
}

void LocalMovementBlockedAction::OnStart(const ActionInstruction& /*data*/) {
    FindScreen<UI::InitiateAccusationUI>()->DisplayLocalPlayerMovementBlocked(true);
    GameData().Increment("NumPlayerBlocked", 1);
}

void LocalMovementBlockedAction::OnWaitForInteraction() {
    // While another action is on offer beside it, the notice just stays up. Left alone, it
    // requests its move itself, so the turn does not wait for input that cannot come.
    if (IsOnlyActiveAction())
        RequestAction();
}

void LocalMovementBlockedAction::OnStop() {
    FindScreen<UI::InitiateAccusationUI>()->DisplayLocalPlayerMovementBlocked(false);
    HideTurnBanner();
}

void EndTurnAction::OnStart(const ActionInstruction& /*data*/) {
    ClearAnswerMarks();
    const auto button = FindScreen<EndTurnUI>();
    button->Show();
    button->OnEndTurn().Add({this, [this] { RequestAction(); }});
}

void EndTurnAction::OnStop() {
    FindScreen<EndTurnUI>()->Hide();
}

} // namespace KVB::Dravik::Actions
