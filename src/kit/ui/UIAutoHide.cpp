/*
 * Hides objects and images that are needed in the scene but should not be seen when it starts.
 */
#include "kit/ui/UIAutoHide.h"

#include "engine/widgets/Image.h"

namespace KVB::UI {

REGISTER_TYPE(UIAutoHide);
REGISTER_TYPE(UIAutoHideController);

void UIAutoHide::Describe(Fields<UIAutoHide>& fields) {
    fields.Add("HideOnStartup", &UIAutoHide::HideOnStartup);
}

void UIAutoHideController::OnFirstFrame() {
    // The whole list is gathered before the first object is switched off, so hiding a parent
    // cannot drop marked children from it.
    for (const Ref<UIAutoHide>& marker : Self().FindAllInChildren<UIAutoHide>())
        if (marker->HideOnStartup)
            marker->Self().SetActive(false);
}

} // namespace KVB::UI

namespace KVB::Dravik {

REGISTER_TYPE(HideUIImageInGame);

void HideUIImageInGame::OnCreated() {
    if (const Ref<Image> image = Self().Get<Image>())
        image->SetEnabled(false);
}

} // namespace KVB::Dravik
