#pragma once

#include "engine/widgets/Pointer.h"

namespace Engine {

/// Answers taps on the graphics on or below its object that have "hit" set.
class Button final : public Component, public IPressHandler {
public:
    static void Describe(Fields<Button>& fields);

    bool IsInteractable() const { return m_IsInteractable; }
    void SetInteractable(bool interactable);
    /// Live, interactable, and in no group that forbids interaction.
    bool IsUsable() const;
    void SetDisabledTint(Color tint);

    Signal<> onClick;
    /// At the moment of the press, for its sound.
    Signal<> onPress;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnTap(const PointerEvent&) override;
    void ShowState();
    Routine SpringBack();

    bool m_IsInteractable = true;
    /// What shows the state: the button owns its scale and the tint of its graphics. None for an invisible button.
    Ref<Object> m_Face;
    float m_PressedScale = 0.94f;
    Color m_PressedTint{0.82f, 0.82f, 0.82f, 1};
    Color m_DisabledTint{0.6f, 0.6f, 0.6f, 0.55f};

    bool m_IsPressed = false;
    RoutineHandle m_Spring;
};

} // namespace Engine
