/*
 * Turns pointer events into press and click signals and shows the button's state on its face. A
 * press shrinks the face at once, and its release starts a routine that springs it back. ShowState
 * derives the tint from the current flags alone, so it can be called after any change to them.
 */
#include "engine/widgets/Button.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

namespace Engine {
namespace {

constexpr float kSpringSeconds = 0.18f;

} // namespace

REGISTER_TYPE(Button);

void Button::Describe(Fields<Button>& fields) {
    fields.Add("onClick", &Button::onClick);
    fields.Add("onPress", &Button::onPress);
    fields.Add("interactable", &Button::IsInteractable, &Button::SetInteractable);
    fields.Add("face", &Button::m_Face);
    fields.Add("pressedScale", &Button::m_PressedScale);
    fields.Add("pressedTint", &Button::m_PressedTint);
    fields.Add("disabledTint", &Button::m_DisabledTint);
}

void Button::SetInteractable(bool interactable) {
    // The new value is stored even while the button is not live; OnEnabled shows it later.
    if (interactable != std::exchange(m_IsInteractable, interactable) && IsLive())
        ShowState();
}

bool Button::IsUsable() const {
    return IsLive() && m_IsInteractable && CanvasGroup::AllowsInteraction(Self());
}

void Button::SetDisabledTint(Color tint) {
    m_DisabledTint = tint;
    ShowState();
}

void Button::OnEnabled() {
    ShowState();
}

void Button::OnDisabled() {
    // Forgetting the press keeps a later release from starting the spring. The scale is reset
    // because a stopped spring would leave it halfway.
    m_IsPressed = false;
    m_Spring.Stop();
    if (m_Face)
        m_Face->SetLocalScale(Vec3(1));
    ShowState();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsUsable())
        return;
    m_IsPressed = true;
    // A spring still running would overwrite the pressed scale on its next frame.
    m_Spring.Stop();
    if (m_Face)
        m_Face->SetLocalScale(Vec3(m_PressedScale));
    ShowState();
    onPress();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (std::exchange(m_IsPressed, false) && m_Face)
        m_Spring = StartRoutine(SpringBack());
    ShowState();
}

void Button::OnTap(const PointerEvent&) {
    // Asked again, because the button may have become unusable since the press.
    if (IsUsable())
        onClick();
}

void Button::ShowState() {
    if (!m_Face)
        return;
    // Disabled wins over pressed.
    const Color tint = !m_IsInteractable ? m_DisabledTint : m_IsPressed ? m_PressedTint : kWhite;
    for (const Ref<Graphic>& graphic : m_Face->FindAllInChildren<Graphic>(Search::All))
        graphic->tint = tint;
}

Routine Button::SpringBack() {
    // The face is checked after each wait, since it may be gone by then.
    for (float progress = 0; progress < 1 && m_Face;) {
        // With frames of 0.1 seconds progress is 0.56 and then 1.11, so the last step can pass 1.
        progress += Time::RealDelta() / kSpringSeconds;
        m_Face->SetLocalScale(Vec3(glm::mix(m_PressedScale, 1.0f, Eased(Ease::back, progress))));
        co_await NextFrame();
    }
}

} // namespace Engine
