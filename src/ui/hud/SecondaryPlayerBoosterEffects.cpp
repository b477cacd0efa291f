/*
 * Drives an opponent's warning bubble and block sign as a small state machine. The public
 * operations compare the wanted state with Destination, then either call Enter at once or let
 * HidePrevious close the bubble first and enter the new state when its timer ends. Until then
 * State still reports the old state, while Destination reports the coming one.
 */
#include "ui/hud/SecondaryPlayerBoosterEffects.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "ui/Backstage.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;
using Effects = SecondaryPlayerBoosterEffects;
using enum Effects::EState;

constexpr float kClosingSeconds = 2;

bool IsWarning(Effects::EState state) {
    return state == WarnClose || state == WarnSolution;
}

} // namespace

REGISTER_TYPE(SecondaryPlayerBoosterEffects);

void SecondaryPlayerBoosterEffects::Describe(Fields<SecondaryPlayerBoosterEffects>& fields) {
    fields.Add("m_Icon", &Effects::m_Icon).Required();
    fields.Add("m_WarningIcon", &Effects::m_WarningIcon);
    fields.Add("m_HasSolutionIcon", &Effects::m_HasSolutionIcon);
    fields.Add("m_Bubble", &Effects::m_Bubble);
    fields.Add("m_Card", &Effects::m_Card);
    fields.Add("m_BlockImage", &Effects::m_BlockImage).Required();
}

void SecondaryPlayerBoosterEffects::OnCreated() {
    m_Animator = Self().Get<Animator>();
    Enter(Invisible);
}

void SecondaryPlayerBoosterEffects::ShowWarning(bool hasSolution) {
    const EState from = Destination();
    const EState to = hasSolution ? WarnSolution : WarnClose;
    if (from == to || from == Blocked)
        return;

    // A plain warning closes before the solution warning opens. The other way round the icon is
    // swapped in the open bubble, without a sound.
    if (from == WarnClose)
        HidePrevious(to);
    else
        Enter(to);
    if (from != WarnSolution)
        PlaySound(hasSolution ? "WarningHintCardIntense" : "WarningHintCard");
}

void SecondaryPlayerBoosterEffects::HideWarning() {
    if (Destination() != Invisible)
        HidePrevious(Invisible);
}

void SecondaryPlayerBoosterEffects::ShowBlock(bool block) {
    const EState from = Destination();
    if (!block) {
        // A warning here means that no block is in force, and restoring the saved state would wipe
        // it. If the bubble is still closing towards Blocked, Enter stops the timer and opens it
        // again.
        if (!IsWarning(from))
            Enter(std::exchange(m_StateBeforeBlock, Invisible));
    } else if (from != Blocked) {
        m_StateBeforeBlock = from;
        IsWarning(from) ? HidePrevious(Blocked) : Enter(Blocked);
    }
}

// Leaves "Open" untouched for states without a bubble, so a change from a warning to one of them
// must go through HidePrevious.
void SecondaryPlayerBoosterEffects::Enter(EState state) {
    m_Closing.Stop();
    m_State = state;
    if (IsWarning(state)) {
        m_Icon->SetSprite(state == WarnSolution ? m_HasSolutionIcon : m_WarningIcon);
        m_Animator->SetBool("Open", true);
    }
    m_BlockImage->SetEnabled(state == Blocked);
}

void SecondaryPlayerBoosterEffects::HidePrevious(EState then) {
    m_Animator->SetBool("Open", false);
    m_NextState = then;
    // A new target restarts the full two seconds.
    m_Closing.Stop();
    m_Closing = Routines::After(kClosingSeconds, {this, [this] { Enter(m_NextState); }});
}

} // namespace KVB::Dravik
