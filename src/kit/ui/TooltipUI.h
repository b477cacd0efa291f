#pragma once

#include "kit/ui/UIFadeImage.h"

namespace KVB::Dravik {

/// Fades a panel in when the button on its object is tapped, and out again after a while. It starts switched off.
class TooltipUI final : public Component {
public:
    static void Describe(Fields<TooltipUI>& fields);

    bool IsShowing() const { return m_tooltipPanelObj->IsActive(); }
    /// Off, the button lets taps through to whatever lies behind it.
    void ToggleInteractable(bool toggle);

    void ClickTooltipButton() { ShowTooltip(); }
    void ShowTooltip();
    void HideTooltip() { m_fade->FadeOut(); }

private:
    void OnCreated() override;
    Routine FadeIn();
    Routine HideLater();

    Ref<Object> m_tooltipPanelObj;
    float m_tooltipTime = 3;
    Ref<KVB::UI::UIFadeImage> m_fade;
};

} // namespace KVB::Dravik
