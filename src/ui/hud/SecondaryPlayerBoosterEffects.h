#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class Image;
class Sprite;
} // namespace Engine

namespace KVB::Dravik {

/// The markers on an opponent's panel: a bubble that warns of an accusation, and the sign that accusing is blocked.
/// The bubble closes before it gives way to anything else. Asking again for a change that is under way does nothing,
/// so the operations may be called in every frame.
class SecondaryPlayerBoosterEffects final : public Component {
public:
    enum class EState { Invisible, WarnClose, WarnSolution, Blocked };

    static void Describe(Fields<SecondaryPlayerBoosterEffects>& fields);

    EState State() const { return m_State; }

    /// Ignored while accusing is blocked.
    void ShowWarning(bool hasSolution);
    void HideWarning();
    /// The warning comes back when the block ends.
    void ShowBlock(bool block);

private:
    void OnCreated() override;

    /// The state that a closing bubble will give way to, or else the present one.
    EState Destination() const { return m_Closing.IsRunning() ? m_NextState : m_State; }
    void Enter(EState state);
    void HidePrevious(EState then);

    EState m_State = EState::Invisible;
    Ref<Animator> m_Animator;
    Ref<Image> m_Icon;
    std::shared_ptr<Sprite> m_WarningIcon;
    std::shared_ptr<Sprite> m_HasSolutionIcon;
    Ref<Object> m_Bubble;
    Ref<Object> m_Card;
    Ref<Image> m_BlockImage;
    EState m_StateBeforeBlock = EState::Invisible;
    EState m_NextState = EState::Invisible;
    RoutineHandle m_Closing;
};

} // namespace KVB::Dravik
