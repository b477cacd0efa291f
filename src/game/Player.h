#pragma once

#include "board/dice/CDiceRollGenerator.h"
#include "game/actions/Action.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace KVB::Dravik {

/// One seat of the match. In each phase it fetches its offers, runs an action for each, passes on the one that requests
/// itself, and follows that action to its end if the match grants it. A notice that comes out of turn is logged and
/// changes nothing.
class Player : public Engine::Owner, public IPlayerActionInterface {
public:
    enum class PlayerState {
        Undefined = 0,
        WaitForNextPhase = 1,
        GetAvailableActions = 2,
        WaitForAnyActionToRequestItself = 3,
        WaitForActionRequestResult = 4,
        PerformingAction = 5,
        ActionPerformed = 6,
        ActionFailedToPerform = 7,
    };

    static constexpr int NUMBER_OF_DICE = 2;
    static constexpr int DIE_NUMBER_SIDES = 6;

    Player(int playerId, int pawnId) : m_PlayerId(playerId), m_PawnId(pawnId) {}
    virtual ~Player() = default;

    int PlayerId() const { return m_PlayerId; }
    int CharacterId() const { return m_PawnId; }
    PlayerState State() const { return m_State; }
    bool IsInState(PlayerState state) const { return m_State == state; }
    void ChangeState(PlayerState state);

    int NumActiveActions() const override { return static_cast<int>(m_ActiveActions.size()); }
    /// One request is taken per phase. Throws `std::invalid_argument` for an action that the player does not run.
    bool RequestAction(int actionId, const ActionMove& data) override;
    int GetPlayerId() const override { return m_PlayerId; }

    /// Only a computer player tells what it knows.
    virtual bool EnvelopeCardsKnown() const { return false; }
    virtual void CheckWarningBooster() {}

    /// Makes the player ready for the first phase of a match.
    void Reset();
    /// Shuts down whatever still runs, at the end of the match.
    void Destroy();
    void Update();

    void NotifyNextPhaseStarted(int nextPhase);
    void NotifyContinueOnPhase(int phase);
    void NotifyActionRequestResult(int actionId, bool accepted, const ActionMove& move);

    /// The same roll until it is consumed.
    const DiceFaces& GetCurrentDiceRoll();
    void ConsumeDiceRoll() { m_CurrentDiceRoll.reset(); }
    KVB::Board::Utils::CDiceRollGenerator& DiceRollGenerator() { return m_DiceRollGenerator; }

    Engine::Ref<Actions::Action> GetActionById(int actionId) const;
    static bool IsValidActionId(int actionId) { return actionId >= 0; }
    bool IsActionByIdAvailable(int actionId) const { return static_cast<bool>(GetActionById(actionId)); }
    void SendActionPerformed(int actionId) const;
    /// Only checks that the end of an action is expected.
    void HandleActionPerformed(int actionId) const;

    virtual void OnGUI();
    virtual void OnDebugWindowGUI();

protected:
    virtual void OnReset() {}
    virtual void OnDestroy() {}
    virtual void OnStateChanged(PlayerState /*previous*/, PlayerState /*next*/) {}
    virtual void OnNextPhaseStarted(int /*phase*/) {}
    /// Null for a type that the player has no action for.
    virtual std::unique_ptr<Actions::Action> CreateAction(ActionType actionType) = 0;
    virtual void OnActionsStarted(std::span<const ActionDesc> /*actions*/) {}
    virtual void OnActionRequestAccepted(Actions::Action& /*action*/) {}
    virtual void OnActionRequestDenied(Actions::Action& /*action*/) {}
    virtual void OnPreUpdate() {}
    virtual void OnPostUpdate() {}

private:
    /// Whether the phase is one to take part in.
    bool CheckPhaseOrder(int nextPhase) const;
    void FetchOffers();
    void StartAction(const ActionDesc& offer);
    void FollowPerformingAction();
    void StopAction(int actionId);

    int m_PlayerId;
    int m_PawnId;
    PlayerState m_State = PlayerState::Undefined;
    int m_PlayersPhase = 0;

    std::vector<std::unique_ptr<Actions::Action>> m_ActiveActions;
    std::vector<int> m_FinishedActions;
    int m_RequestedActionId = -1;
    Engine::Ref<Actions::Action> m_PerformingAction;

    KVB::Board::Utils::CDiceRollGenerator m_DiceRollGenerator{NUMBER_OF_DICE, DIE_NUMBER_SIDES};
    std::optional<DiceFaces> m_CurrentDiceRoll;
};

/// A seat that is played on the screens.
class HumanPlayer final : public Player {
public:
    using Player::Player;

private:
    std::unique_ptr<Actions::Action> CreateAction(ActionType actionType) override;
};

} // namespace KVB::Dravik
