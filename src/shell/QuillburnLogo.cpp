/*
 * Starts loading the main scene on the first request and ignores later ones, so that it is not
 * loaded twice.
 */
#include "shell/QuillburnLogo.h"

namespace KVB::Dravik {

REGISTER_TYPE(QuillburnLogo);

void QuillburnLogo::Describe(Fields<QuillburnLogo>& fields) {
    fields.Operation("GoToMainScene", &QuillburnLogo::GoToMainScene);
}

void QuillburnLogo::GoToMainScene() {
    if (!std::exchange(m_IsLeaving, true))
        Scenes::LoadAsync("MainScene");
}

} // namespace KVB::Dravik
