#pragma once

#include "kit/Kit.h"

namespace KVB::UI {

/// A component that follows the state of the screen it belongs to.
class IUIActiveOnState {
public:
    virtual void OnStateChanged(std::string_view state) = 0;
    /// The states that the component names.
    virtual std::vector<std::string> GetStates() const = 0;

protected:
    ~IUIActiveOnState() = default;
};

/// The named state of a screen. Its followers are those on and below its object when it is created, active or not.
class UICanvasStateMachine : public Component {
public:
    static void Describe(Fields<UICanvasStateMachine>& fields);

    const std::string& State() const { return m_CurrentState; }
    /// Notifies even when the state is the same.
    void SetState(std::string name);
    void SetState(Enum auto value) { SetState(std::string(EnumName(value))); }

    void Show(bool visible) { Self().SetActive(visible); }
    void Hide() { Show(false); }

    /// Raised ahead of the followers.
    Signal<>& OnStateChanged() { return m_OnStateChanged; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override { Notify(); }

private:
    void Notify();

    std::string m_InitialState = "Undefined";
    std::string m_CurrentState;
    Signal<> m_OnStateChanged;
    std::vector<Ref<IUIActiveOnState>> m_ChildStateModifiers;
};

/// Shows its object in one state only.
class UIActiveOnState final : public Component, public IUIActiveOnState {
public:
    static void Describe(Fields<UIActiveOnState>& fields);

    void OnStateChanged(std::string_view state) override { Self().SetActive(state == m_State); }
    std::vector<std::string> GetStates() const override { return {m_State}; }

private:
    std::string m_State;
};

/// Shows its object in the listed states only. Without a list it leaves the object alone.
class UIActiveOnStates final : public Component, public IUIActiveOnState {
public:
    static void Describe(Fields<UIActiveOnStates>& fields);

    void OnStateChanged(std::string_view state) override;
    std::vector<std::string> GetStates() const override { return m_States.value_or(std::vector<std::string>()); }

private:
    std::optional<std::vector<std::string>> m_States;
};

} // namespace KVB::UI
