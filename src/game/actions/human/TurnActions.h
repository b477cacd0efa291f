#pragma once

#include "game/actions/Action.h"
#include "game/actions/Countdown.h"
#include "game/actions/TurnOpening.h"
#include "kit/EventManager.h"

namespace KVB::Dravik::Actions {

/// Passes, for a human or a computer seat.
class IdleAction final : public Action {
    void OnWaitForInteraction() override { RequestAction(); }
};

class StartTurnAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override { RequestAction(); }
    void OnUpdate() override { m_Opening.Update(); }
    bool IsActionPerformed() const override { return m_Opening.IsOver(); }
    void OnStop() override { m_Opening.Finish(); }

    TurnOpening m_Opening;
};

/// Holds the dice out for the player to throw, and requests the roll once they are in the air.
class RollDiceAction final : public Action {
public:
    enum class RollDiceState { Disabled = 0, DisplayDiceToRoll = 1, Rolling = 2 };

    static constexpr float kTimeToDisplayDiceResult = 1.5f;

    RollDiceState SubState() const { return m_SubState; }

private:
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    void OnUpdate() override;
    bool IsActionPerformed() const override { return m_RollingDiceReady; }
    void OnRequestCancel() override;
    void OnStop() override;
    void OnShutdown() override;

    void OnDiceStartedRolling();
    void OnDEBUGChangeDiceRoll(const Payload& faces);

    DiceFaces m_Data;
    RollDiceState m_SubState = RollDiceState::Disabled;
    Countdown m_TimeToDisplayDiceResult{kTimeToDisplayDiceResult};
    bool m_WaitForCameraIsReady = false;
    bool m_InitiatedRollingDice = false;
    bool m_RollingDiceReady = false;
};

/// Tells the player that the pawn cannot move. Beside accusing and ending the turn it is only a notice.
class LocalMovementBlockedAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnStop() override;
};

class EndTurnAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnStop() override;
};

} // namespace KVB::Dravik::Actions
