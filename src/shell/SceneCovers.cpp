/*
 * Fades the loading indicator's image in and out, switching its children on before the fade in and
 * handing the fade out a callback that switches them off again.
 */
#include "shell/SceneCovers.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(SimpleSceneTransition);
REGISTER_TYPE(MainGameLoadingIndicator);

void MainGameLoadingIndicator::Show(bool bImmediate) {
    SetChildrenActive(true);
    if (bImmediate)
        m_FadeImage->FadeIn(0.0f);
    else
        m_FadeImage->FadeIn();
}

void MainGameLoadingIndicator::Hide() {
    m_FadeImage->FadeOut({this, [this] { SetChildrenActive(false); }});
}

void MainGameLoadingIndicator::SetChildrenActive(bool active) {
    for (const Ref<Object>& child : Self().Children())
        child->SetActive(active);
}

} // namespace KVB::Dravik::UI
