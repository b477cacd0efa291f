/*
 * Declares the steps of a computer player's turn as actions that hold their own progress and
 * report through IsActionPerformed when they are over. Dice and pawn wait for a granted move and
 * then work through an enum of states, while the blocked notice and the end of the turn are
 * measured by a countdown. The two actions that change the game's speed restore it in OnShutdown
 * as well as in OnStop.
 */
#pragma once

#include "game/actions/Countdown.h"
#include "game/actions/TurnOpening.h"
#include "game/actions/computer/AIAction.h"

namespace KVB::Dravik::Actions {

// Leaves the whole opening to TurnOpening, which is begun in OnStart, advanced on each update and
// finished in OnStop.
class AIStartTurnAction final : public AIAction {
    static constexpr float m_TimeToReachPlayerInSec = 1;

    void OnStart(const ActionInstruction& data) override;
    void OnUpdate() override { m_Opening.Update(); }
    bool IsActionPerformed() const override { return m_Opening.IsOver(); }
    void OnStop() override { m_Opening.Finish(); }

    TurnOpening m_Opening;
};

/// Throws the dice for a computer player, with the game running at double speed.
class AIRollDiceAction final : public AIAction {
public:
    // A throw passes through the states in the order of their numbers, from WaitForRequest to
    // Displaying. OnStop returns to Disabled from whichever state was reached.
    enum class RollDiceState {
        Disabled = 0,
        WaitForRequest = 1,
        WaitCameraIsAtRollDiceLocation = 2,
        DisplayDiceToRoll = 3,
        DisplayPlayerName = 4,
        Rolling = 5,
        Displaying = 6,
    };

    RollDiceState SubState() const { return m_SubState; }

private:
    void OnStart(const ActionInstruction& data) override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    void OnUpdate() override;
    // With IsPureAI set the action counts as performed from the start, whether or not the throw
    // has been shown.
    bool IsActionPerformed() const override { return m_RollingDiceReady || AI::Config::IsPureAI; }
    void OnRequestCancel() override;
    void OnStop() override;
    // Without this, a shutdown in the middle of a throw would leave the raised time scale in
    // force.
    void OnShutdown() override { Engine::Time::SetScale(1); }

    DiceFaces m_DiceRoll;
    RollDiceState m_SubState = RollDiceState::Disabled;
    Countdown m_DelayInSecToDisplayDiceResult{1.5f};
    // Set when the result has been on display long enough and the dice have been told to finish.
    bool m_RollingDiceReady = false;
};

/// Shows where a computer player is heading and walks its pawn there, with the game running a little faster.
class AIMovePawnAction final : public AIAction {
public:
    // A granted move leads from DisplayRoomLabels to Finished in the order of the numbers.
    // Finished is the only state that ends the action by itself.
    enum class AIMoveState {
        Undefined = 0,
        WaitForActionRequest = 1,
        DisplayRoomLabels = 2,
        WaitToZoomCameraToPawn = 3,
        TriggerMoveOfPawn = 4,
        WaitForPawnFinishedMoving = 5,
        Finished = 6,
    };

    static constexpr float kDelayInSecToWaitBeforeShowingRoomLabels = 0.5f;
    static constexpr float kTimeToDisplaySelectedRoomLabel = 1.5f;

private:
    void OnStart(const ActionInstruction& data) override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    void OnUpdate() override;
    bool IsActionPerformed() const override { return m_MoveState == AIMoveState::Finished; }
    void OnStop() override;
    void OnShutdown() override { Engine::Time::SetScale(1); }

    void GoOnAfter(float seconds, AIMoveState state);

    TileLocation m_TargetLocation;
    // Looked up from the player in OnStart and used to ask the board whether the walk is still
    // going on.
    int m_PawnIdToMove = -1;
    AIMoveState m_MoveState = AIMoveState::Undefined;
    // The value of Time::Now() before which OnUpdate does nothing. At 0 it holds nothing back.
    double m_TimeToGoOn = 0;
};

/// Says that a computer player cannot move. The notice stays for its full time even when the player does something
/// else.
class AIMovementBlockedAction final : public AIAction {
public:
    static constexpr float kTimeToDisplayBanner = 2;

private:
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnUpdate() override { m_TimeToDisplayMovementBlockedBanner.Step(); }
    bool IsActionPerformed() const override { return m_TimeToDisplayMovementBlockedBanner.IsOver(); }
    // Only notes the wish. OnWaitForInteraction acts on it once the countdown is over.
    void OnRequestCancel() override { m_IsCancel = true; }
    void OnStop() override;

    Countdown m_TimeToDisplayMovementBlockedBanner{kTimeToDisplayBanner};
    bool m_IsCancel = false;
};

// Holds the turn for two seconds without requesting anything, then clears the answer marks when it
// stops.
class AIEndTurn final : public AIAction {
public:
    static constexpr float kTimeToWaitForEndTurn = 2;

private:
    void OnUpdate() override { m_TimeToWaitForEndTurn.Step(); }
    bool IsActionPerformed() const override { return m_TimeToWaitForEndTurn.IsOver(); }
    void OnStop() override;

    Countdown m_TimeToWaitForEndTurn{kTimeToWaitForEndTurn};
};

} // namespace KVB::Dravik::Actions
