#pragma once

#include "kit/Kit.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace KVB::Dravik::UI {

/// A speech bubble that says why a hint card cannot be played. The next press anywhere closes it.
class BoosterTooltipUI final : public Component {
public:
    static constexpr float kUntilDismissed = -1;

    static void Describe(Fields<BoosterTooltipUI>& fields);

    /// `tipPoint` is the tail that points at the card's button.
    void Show(std::string_view locKey, Ref<Object> tipPoint, float timer = kUntilDismissed);
    void Hide();
    bool IsShowing() const { return m_Showing; }

private:
    void OnCreated() override { Hide(); }
    void OnFrame() override;

    Ref<Image> m_Panel;
    std::vector<Ref<Object>> m_TipPoints;
    Ref<Text> m_Text;
    bool m_Showing = false;
    RoutineHandle m_Hiding;
};

} // namespace KVB::Dravik::UI
