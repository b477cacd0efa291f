/*
 * Finds an overlay by its style name and switches its object on, keeping a reference to it so that
 * a later Hide needs no name.
 */
#include "kit/ui/LoadingOverlay.h"

#include "engine/animation/Animator.h"

namespace KVB::UI {

REGISTER_TYPE(LoadingOverlay);
REGISTER_TYPE(LoadingOverlayController);

void LoadingOverlay::Describe(Fields<LoadingOverlay>& fields) {
    fields.Add("m_StyleName", &LoadingOverlay::m_StyleName).Required();
    fields.Add("m_AnimatedIndicator", &LoadingOverlay::m_AnimatedIndicator);
}

void LoadingOverlay::OnFirstFrame() {
    if (m_AnimatedIndicator)
        m_AnimatedIndicator->SetEnabled(true);
}

void LoadingOverlayController::Describe(Fields<LoadingOverlayController>& fields) {
    fields.Add("m_LoadingStyles", &LoadingOverlayController::m_LoadingStyles);
}

void LoadingOverlayController::Show(std::string_view style) {
    // An unknown style returns before m_Current changes, so Hide and IsShowing go on referring to
    // the overlay chosen before.
    const auto overlay = std::ranges::find(m_LoadingStyles, style, &LoadingOverlay::GetStyleName);
    if (overlay == m_LoadingStyles.end())
        return;
    m_Current = *overlay;
    m_Current->Show(true);
}

void LoadingOverlayController::Hide() {
    if (m_Current)
        m_Current->Show(false);
}

} // namespace KVB::UI
