/*
 * Drives the life of an action: waiting, requested, performing, performed, then stopped. Each
 * transition sets the state before it calls the subclass hook, so a state that the hook sets
 * itself is kept.
 */
#include "game/actions/Action.h"

namespace KVB::Dravik::Actions {

void Action::Start(IPlayerActionInterface& owner, int actionId, const ActionInstruction& data) {
    m_ActionId = actionId;
    m_Owner = &owner;
    m_State = ActionState::WaitForInteraction;
    OnStart(data);
}

void Action::Update() {
    if (m_State == ActionState::Performing) {
        OnUpdate();
        if (IsActionPerformed())
            ActionPerformed();
    } else if (m_State == ActionState::WaitForInteraction) {
        OnWaitForInteraction();
    }
}

bool Action::RequestAction(const ActionMove& data) {
    // Before Start there is no owner, and the request simply fails.
    if (!m_Owner || !m_Owner->RequestAction(m_ActionId, data))
        return false;
    // Set only after the owner has accepted, so a verdict given inside that call would be ignored.
    m_State = ActionState::Requested;
    return true;
}

void Action::ActionRequestGranted(const ActionMove& move) {
    if (!IsRequested())
        return;
    m_State = ActionState::Performing;
    OnActionRequestGranted(move);
}

void Action::ActionRequestDenied(const ActionMove& move) {
    if (!IsRequested())
        return;
    // Waiting again, the action may make another request.
    m_State = ActionState::WaitForInteraction;
    OnActionRequestDenied(move);
}

void Action::RequestCancel() {
    if (IsRunning())
        OnRequestCancel();
}

void Action::Stop() {
    m_State = ActionState::Stopped;
    OnStop();
}

void Action::Shutdown() {
    m_State = ActionState::Stopped;
    OnShutdown();
}

} // namespace KVB::Dravik::Actions
