#pragma once

#include "engine/core/Ref.h"
#include "game/ActionDesc.h"

namespace KVB::Dravik {

/// What an action sees of the player that runs it.
class IPlayerActionInterface {
public:
    virtual int NumActiveActions() const = 0;
    /// Whether the request is taken into consideration; the verdict comes later.
    virtual bool RequestAction(int actionId, const ActionMove& data) = 0;
    virtual int GetPlayerId() const = 0;

protected:
    ~IPlayerActionInterface() = default;
};

} // namespace KVB::Dravik

namespace KVB::Dravik::Actions {

/// A player's side of one offer: it shows the choice, requests itself with a move and, if granted, plays the step out.
/// The player drops an action as soon as it has stopped, and its listeners end with it.
class Action : public Engine::Owner {
public:
    enum class ActionState {
        Undefined = 0,
        WaitForInteraction = 1,
        Requested = 2,
        Performing = 3,
        Performed = 4,
        Canceled = 5,
        Stopped = 6,
    };

    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    virtual ~Action() = default;

    /// The id of the rule node whose offer this action answers.
    int ActionId() const { return m_ActionId; }
    ActionState State() const { return m_State; }
    /// -1 before the start.
    int PlayerId() const { return m_Owner ? m_Owner->GetPlayerId() : -1; }
    bool IsRunning() const { return m_State == ActionState::WaitForInteraction || m_State == ActionState::Performing; }
    bool IsRequested() const { return m_State == ActionState::Requested; }
    bool IsPerformed() const { return m_State == ActionState::Performed; }
    bool IsFinished() const { return IsPerformed() || m_State == ActionState::Canceled; }

    /// The owner must outlive the action.
    void Start(IPlayerActionInterface& owner, int actionId, const ActionInstruction& data);
    void Update();
    /// A refusal changes nothing, so the action may ask again.
    bool RequestAction(const ActionMove& data = {});
    /// A verdict counts only while the action is requested.
    void ActionRequestGranted(const ActionMove& move);
    void ActionRequestDenied(const ActionMove& move);
    /// Counts only while the action is running; one that awaits its verdict is not cancelled.
    void RequestCancel();
    /// The end of an action that has finished.
    void Stop();
    /// The end of an action whose match is over. The scene may already be gone.
    void Shutdown();
    void RenderGUI() { OnGUI(); }
    void ActionPerformed() { m_State = ActionState::Performed; }
    void CancelAction() { m_State = ActionState::Canceled; }

protected:
    bool IsOnlyActiveAction() const { return m_Owner->NumActiveActions() == 1; }

    virtual void OnStart(const ActionInstruction& /*data*/) {}
    virtual void OnWaitForInteraction() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}
    virtual void OnActionRequestGranted(const ActionMove& /*move*/) {}
    virtual void OnActionRequestDenied(const ActionMove& /*move*/) {}
    /// Asked after each `OnUpdate`. By default an action is over in its first performing frame.
    virtual bool IsActionPerformed() const { return true; }
    virtual void OnShutdown() {}
    virtual void OnRequestCancel() { CancelAction(); }
    virtual void OnGUI() {}

private:
    int m_ActionId = 0;
    IPlayerActionInterface* m_Owner = nullptr;
    ActionState m_State = ActionState::Undefined;
};

} // namespace KVB::Dravik::Actions
