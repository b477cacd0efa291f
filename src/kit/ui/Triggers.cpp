/*
 * Turns taps, pointer presses, animator state exits and the back key into bus events or signals
 * that content can bind to. Event names come from the described fields, so the code itself knows
 * none of them.
 */
#include "kit/ui/Triggers.h"

#include "engine/widgets/Button.h"
#include "kit/EventManager.h"

namespace KVB::UI {

REGISTER_TYPE(UIButtonEvent);

void UIButtonEvent::Describe(Fields<UIButtonEvent>& fields) {
    fields.Add("m_OnClickEvent", &UIButtonEvent::m_OnClickEvent).Required();
}

void UIButtonEvent::OnFirstFrame() {
    if (const Ref<Button> button = Self().Get<Button>())
        button->onClick.Add({this, &UIButtonEvent::OnClick});
}

void UIButtonEvent::Stop() {
    // Undoes what OnFirstFrame added. Once that frame has passed nothing adds the listener again,
    // so there is no way to resume.
    if (const Ref<Button> button = Self().Get<Button>())
        button->onClick.RemoveAll(this);
}

void UIButtonEvent::OnClick() {
    Bus().SendEvent(m_OnClickEvent, Ref<UIButtonEvent>(this));
}

} // namespace KVB::UI

namespace KVB::Input {

REGISTER_TYPE(MouseTrigger);

void MouseTrigger::Describe(Fields<MouseTrigger>& fields) {
    fields.Add("MouseDown", &MouseTrigger::MouseDown);
    fields.Add("MouseUp", &MouseTrigger::MouseUp);
}

} // namespace KVB::Input

namespace KVB::Dravik {

REGISTER_TYPE(AnimationStateExitBehaviour);
REGISTER_TYPE(AndroidBackButton);

void AnimationStateExitBehaviour::Describe(Fields<AnimationStateExitBehaviour>& fields) {
    fields.Add("m_EventName", &AnimationStateExitBehaviour::m_EventName).Required();
}

void AnimationStateExitBehaviour::OnStateExit(Animator&) {
    Bus().SendEvent(m_EventName);
}

void AndroidBackButton::Describe(Fields<AndroidBackButton>& fields) {
    fields.Add("m_OnBackButton", &AndroidBackButton::m_OnBackButton);
}

void AndroidBackButton::OnFrame() {
    // The release is read but not consumed, so several of these can answer it in one frame. An
    // active MessageBox with a back button takes its turn earlier and consumes it first.
    if (Input::WasBackReleased())
        m_OnBackButton();
}

} // namespace KVB::Dravik
