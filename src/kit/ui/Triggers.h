#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Pointer.h"
#include "kit/Kit.h"

// Components with which content turns input and animation into events and calls.

namespace KVB::UI {

/// Sends a bus event, with a `Ref` to itself, when the button on its object is tapped.
class UIButtonEvent final : public Component {
public:
    static void Describe(Fields<UIButtonEvent>& fields);

    void Stop();

private:
    void OnFirstFrame() override;
    void OnClick();

    std::string m_OnClickEvent;
};

} // namespace KVB::UI

namespace KVB::Input {

using namespace Engine::Input;

/// Reports presses on the collider of its object.
class MouseTrigger final : public Component, public IPressHandler {
public:
    static void Describe(Fields<MouseTrigger>& fields);

    Signal<> MouseDown;
    Signal<> MouseUp;

private:
    void OnPointerDown(const PointerEvent&) override { MouseDown(); }
    void OnPointerUp(const PointerEvent&) override { MouseUp(); }
};

} // namespace KVB::Input

namespace KVB::Dravik {

/// Sends a bus event when an animator leaves the state.
class AnimationStateExitBehaviour final : public StateBehaviour {
public:
    static void Describe(Fields<AnimationStateExitBehaviour>& fields);

    void OnStateExit(Animator&) override;

private:
    std::string m_EventName;
};

/// Reports the release of the back key.
class AndroidBackButton final : public Component {
public:
    static void Describe(Fields<AndroidBackButton>& fields);

private:
    void OnFrame() override;

    Signal<> m_OnBackButton;
};

} // namespace KVB::Dravik
