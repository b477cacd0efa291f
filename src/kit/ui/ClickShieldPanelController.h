#pragma once

#include "kit/Kit.h"

namespace Engine {
class Button;
}

namespace KVB::Dravik {

/// A full-screen panel that swallows taps and reports them.
class ClickShieldPanelController final : public Component {
public:
    static void Describe(Fields<ClickShieldPanelController>& fields);

    Signal<>& OnShieldClicked() { return m_OnShieldClicked; }
    /// Content binds this to the shield's own click.
    void OnShieldClickedEvent() { m_OnShieldClicked(); }

    /// Shows or hides the dismiss button, if there is one.
    void SetButtonState(bool bEnable);

private:
    Ref<Button> m_DismissButton;
    Signal<> m_OnShieldClicked;
};

} // namespace KVB::Dravik
