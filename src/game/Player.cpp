/*
 * Drives a seat through its phases as a state machine. Notices from the match and requests from
 * actions move the state, while Update does the work a state calls for: it fetches offers, watches
 * the granted action and reports its end. The usual round is NotifyNextPhaseStarted, FetchOffers,
 * RequestAction, NotifyActionRequestResult, then FollowPerformingAction until the action ends and
 * the player waits again. m_ActiveActions owns the running actions, and an action leaves it in
 * Update once it says it is finished, or in Destroy.
 */
#include "game/Player.h"

#include "engine/debug/DebugGui.h"
#include "game/GameController.h"
#include "game/actions/ActionFactory.h"
#include "shell/MainController.h"

#include <algorithm>
#include <stdexcept>

namespace KVB::Dravik {

using Actions::Action;

void Player::ChangeState(PlayerState state) {
    OnStateChanged(std::exchange(m_State, state), state);
}

bool Player::RequestAction(int actionId, const ActionMove& data) {
    // The state is tested before the id is looked up, so a second request in the same phase gets
    // false and not the exception.
    if (!IsValidActionId(actionId) || !IsInState(PlayerState::WaitForAnyActionToRequestItself))
        return false;
    if (!IsActionByIdAvailable(actionId))
        throw std::invalid_argument(fmt::format("[PlayerBase] Invalid action id {} to RequestAction!", actionId));
    if (!MainController::GameController()->RequestAction(m_PlayerId, actionId, data))
        return false;
    // On a refusal above, the state stays as it was and another action may still request itself.
    // The answer has to come after this point, as NotifyActionRequestResult takes it only in the
    // state set here.
    m_RequestedActionId = actionId;
    ChangeState(PlayerState::WaitForActionRequestResult);
    return true;
}

void Player::Reset() {
    m_State = PlayerState::WaitForNextPhase;
    // With 0 here, a first phase of 1 passes CheckPhaseOrder without an error.
    m_PlayersPhase = 0;
    OnReset();
}

void Player::Destroy() {
    m_State = PlayerState::Undefined;
    m_PlayersPhase = -1;
    for (const auto& action : m_ActiveActions)
        action->Shutdown();
    m_ActiveActions.clear();
    OnDestroy();
}

void Player::Update() {
    OnPreUpdate();
    // Ids are only collected here, since StopAction erases from the list this loop walks.
    for (const auto& action : m_ActiveActions) {
        action->Update();
        if (action->IsFinished())
            m_FinishedActions.push_back(action->ActionId());
    }

    // Comes before the stops below, so that FollowPerformingAction can still question an action
    // that finished in this same update.
    switch (m_State) {
    case PlayerState::GetAvailableActions: FetchOffers(); break;
    case PlayerState::PerformingAction: FollowPerformingAction(); break;
    case PlayerState::ActionPerformed:
    case PlayerState::ActionFailedToPerform:
        SendActionPerformed(m_RequestedActionId);
        ChangeState(PlayerState::WaitForNextPhase);
        break;
    default: break;
    }

    for (const int actionId : std::exchange(m_FinishedActions, {}))
        StopAction(actionId);
    OnPostUpdate();
}

void Player::NotifyNextPhaseStarted(int nextPhase) {
    const bool isNewPhase = CheckPhaseOrder(nextPhase);
    if (!IsInState(PlayerState::WaitForNextPhase)) {
        Log::Error("[Player {}] Received a next phase started but  player is not waiting for next phase [{}]!",
                   m_PlayerId, nextPhase);
        return;
    }
    if (!isNewPhase)
        return;
    m_PlayersPhase = nextPhase;
    OnNextPhaseStarted(nextPhase);
    ChangeState(PlayerState::GetAvailableActions);
}

bool Player::CheckPhaseOrder(int nextPhase) const {
    if (nextPhase < m_PlayersPhase)
        Log::Error("[Player {}] Received invalid next phase started call. Next phase [{}] is lower current [{}]!",
                   m_PlayerId, nextPhase, m_PlayersPhase);
    else if (nextPhase == m_PlayersPhase)
        Log::Info("[Player {}] Received same phase started call. Next phase [{}] is same as current [{}]! "
                  "Request ignored.",
                  m_PlayerId, nextPhase, m_PlayersPhase);
    else if (nextPhase > m_PlayersPhase + 1)
        Log::Error("[Player {}] Received a next phase started but  player missed a previous phase! "
                   "Next phase [{}] but current is [{}]!",
                   m_PlayerId, nextPhase, m_PlayersPhase);
    // A gap is logged but still taken: at phase 3, a notice for 5 moves the player to 5, while 3
    // and 2 are ignored.
    return nextPhase > m_PlayersPhase;
}

void Player::NotifyContinueOnPhase(int phase) {
    // Set without CheckPhaseOrder, so it may also go back. After 7 here, a notice for 7 is ignored
    // and 8 starts the next phase.
    m_PlayersPhase = phase;
    ChangeState(PlayerState::WaitForNextPhase);
}

void Player::NotifyActionRequestResult(int /*actionId*/, bool accepted, const ActionMove& move) {
    if (!IsInState(PlayerState::WaitForActionRequestResult) || !IsValidActionId(m_RequestedActionId)) {
        Log::Error("[Player] Player {} received action request result, but no valid action is requested.", m_PlayerId);
        return;
    }
    const Ref<Action> requested = GetActionById(m_RequestedActionId);
    if (!requested) {
        Log::Error("[Player] Player {} received action request result [{}], but an action with id [{}] has already "
                   "stopped or was never active.",
                   m_PlayerId, accepted ? "success" : "denied", m_RequestedActionId);
        return;
    }

    if (!accepted) {
        OnActionRequestDenied(*requested);
        ChangeState(PlayerState::WaitForNextPhase);
        requested->ActionRequestDenied(move);
        requested->RequestCancel();
        return;
    }
    OnActionRequestAccepted(*requested);
    ChangeState(PlayerState::PerformingAction);
    // State and m_PerformingAction are in place before the action hears of the grant, so whatever
    // it does at once meets a player that is already performing.
    m_PerformingAction = requested;
    requested->ActionRequestGranted(move);
    // The rest are only asked to cancel; Update drops each when it reports itself finished, and
    // FetchOffers waits for that.
    for (const auto& action : m_ActiveActions)
        if (action->ActionId() != m_RequestedActionId)
            action->RequestCancel();
}

const DiceFaces& Player::GetCurrentDiceRoll() {
    // The reference points into m_CurrentDiceRoll, so it must not be used after ConsumeDiceRoll.
    if (!m_CurrentDiceRoll)
        m_CurrentDiceRoll = m_DiceRollGenerator.DrawCard().Combo();
    return *m_CurrentDiceRoll;
}

Ref<Action> Player::GetActionById(int actionId) const {
    const auto found = std::ranges::find(m_ActiveActions, actionId, &Action::ActionId);
    return found != m_ActiveActions.end() ? found->get() : nullptr;
}

void Player::SendActionPerformed(int actionId) const {
    MainController::GameController()->OnActionPerformed(m_PlayerId, actionId);
}

void Player::HandleActionPerformed(int actionId) const {
    if (!IsValidActionId(actionId) || !IsInState(PlayerState::PerformingAction))
        Log::Error("[Player {}] received the end of an action performance with id [{}]. But player is in wrong state "
                   "and isn't waiting for an action to be performed!",
                   m_PlayerId, actionId);
}

void Player::OnGUI() {
    for (const auto& action : m_ActiveActions)
        action->RenderGUI();
}

void Player::OnDebugWindowGUI() {
    DebugGui::Label(" --- ACTIONS --- ");
    for (const auto& action : m_ActiveActions) {
        DebugGui::Label(fmt::format("[{}]", TypeName(typeid(*action))));
        action->RenderGUI();
    }
}

void Player::FetchOffers() {
    // An action of the last phase may still be closing its screen.
    if (!m_ActiveActions.empty())
        return;
    const std::vector<ActionDesc> offers = MainController::GameController()->GetAvailableActions(m_PlayerId);
    // Set before any action starts, so that one requesting itself from within Start is not turned
    // down for the state.
    ChangeState(PlayerState::WaitForAnyActionToRequestItself);
    for (const ActionDesc& offer : offers)
        StartAction(offer);
    OnActionsStarted(offers);
}

void Player::StartAction(const ActionDesc& offer) {
    std::unique_ptr<Action> action = CreateAction(offer.actionType);
    if (!action) {
        Log::Error("[Player {}] cannot start action of type [{}]. Action Type is unkown!", m_PlayerId,
                   EnumName(offer.actionType));
        return;
    }
    // Put in the list before Start, because RequestAction throws for an action it cannot find
    // there.
    m_ActiveActions.emplace_back(std::move(action))->Start(*this, offer.actionId, offer.actionData);
}

void Player::FollowPerformingAction() {
    // IsPerformed is asked before IsFinished: an action that is both counts as a success.
    if (!m_PerformingAction)
        Log::Error("[Player {}] is waiting for an action to be performed, but none is performing!", m_PlayerId);
    else if (m_PerformingAction->IsPerformed())
        ChangeState(PlayerState::ActionPerformed);
    else if (m_PerformingAction->IsFinished())
        ChangeState(PlayerState::ActionFailedToPerform);
}

void Player::StopAction(int actionId) {
    const auto found = std::ranges::find(m_ActiveActions, actionId, &Action::ActionId);
    if (found == m_ActiveActions.end()) {
        Log::Error("[Player {}] cannot stop action of id [{}]. Action Id is unkown!", m_PlayerId, actionId);
        return;
    }
    // Off the list first: an action that throws while it stops must not hold up the next phase.
    const std::unique_ptr<Action> action = std::move(*found);
    // The moved-from entry is null, and GetActionById dereferences each entry it passes, so it
    // must go before Stop runs other code.
    m_ActiveActions.erase(found);
    action->Stop();
}

std::unique_ptr<Action> HumanPlayer::CreateAction(ActionType actionType) {
    return Actions::CreateHumanAction(actionType);
}

} // namespace KVB::Dravik
