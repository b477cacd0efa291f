/*
 * Registers a menu element's parts as named fields and gives a button one tap action in place of
 * those it had.
 */
#include "frontend/MenuIconReferencesBoardsCharacters.h"

#include "engine/platform/Localize.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace KVB::Dravik {

REGISTER_TYPE(MenuIconReferencesBoardsCharacters);

void MenuElement::Describe(Fields<MenuElement>& fields) {
    fields.Add("m_BG", &MenuElement::m_BG).Required();
    fields.Add("m_Title", &MenuElement::m_Title);
    fields.Add("m_SubTitle", &MenuElement::m_SubTitle);
    fields.Add("m_playButton", &MenuElement::m_playButton);
    fields.Add("m_AdditionalTrans", &MenuElement::m_AdditionalTrans);
}

void MenuElement::SetTapAction(const Object& button, Listener<> action) {
    Signal<>& onClick = button.Get<Button>()->onClick;
    // Cleared first, so that an element used again does not also run its earlier action. The
    // object must carry a Button.
    onClick.Clear();
    onClick.Add(std::move(action));
}

} // namespace KVB::Dravik
