/*
 * Keeps the named state of a screen and passes it to the components below that show or hide their
 * objects by it. The state is sent out on creation, again on the first frame and at each SetState.
 */
#include "kit/ui/UICanvasStateMachine.h"

#include "kit/Extensions.h"

namespace KVB::UI {

REGISTER_TYPE(UICanvasStateMachine);
REGISTER_TYPE(UIActiveOnState);
REGISTER_TYPE(UIActiveOnStates);

void UICanvasStateMachine::Describe(Fields<UICanvasStateMachine>& fields) {
    fields.Add("m_InitialState", &UICanvasStateMachine::m_InitialState);
    fields.Add("m_OnStateChanged", &UICanvasStateMachine::m_OnStateChanged);
    fields.Operation("SetState",
                     static_cast<void (UICanvasStateMachine::*)(std::string)>(&UICanvasStateMachine::SetState));
    fields.Operation("Show", &UICanvasStateMachine::Show);
    fields.Operation("Hide", &UICanvasStateMachine::Hide);
}

void UICanvasStateMachine::OnCreated() {
    // Must come before SetState, which walks this list. It is not gathered again, so followers
    // added later hear nothing.
    m_ChildStateModifiers = Self().FindAllInChildren<IUIActiveOnState>(Search::All);
    SetState(m_InitialState);
}

void UICanvasStateMachine::SetState(std::string name) {
    m_CurrentState = std::move(name);
    Notify();
}

void UICanvasStateMachine::Notify() {
    // A listener may set another state here. The loop below then passes on the newer one, as it
    // reads m_CurrentState for each follower.
    m_OnStateChanged();
    for (const Ref<IUIActiveOnState>& child : m_ChildStateModifiers)
        if (child)
            child->OnStateChanged(m_CurrentState);
}

void UIActiveOnState::Describe(Fields<UIActiveOnState>& fields) {
    fields.Add("m_State", &UIActiveOnState::m_State);
}

void UIActiveOnStates::Describe(Fields<UIActiveOnStates>& fields) {
    fields.Add("m_States", &UIActiveOnStates::m_States);
}

void UIActiveOnStates::OnStateChanged(std::string_view state) {
    // An empty list differs from an unset one: it matches no state, so the object is hidden in
    // each.
    if (m_States)
        Self().SetActive(Utils::Contains(*m_States, state));
}

} // namespace KVB::UI
