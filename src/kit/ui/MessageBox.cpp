/*
 * Opens dialogs by name and reports which button was chosen. A tap or the back key ends in
 * MessageBoxButton::Click, whose signal reaches the box that holds the button; the box tells its
 * own listeners and then closes if the button asks for it. The box must have collected its buttons
 * before their clicks can reach it, which happens on its first frame or at the first lookup of a
 * button.
 */
#include "kit/ui/MessageBox.h"

#include "engine/scene/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace KVB::UI {

REGISTER_TYPE(MessageBoxButton);
REGISTER_TYPE(MessageBox);
REGISTER_TYPE(MessageBoxController);

void MessageBoxButton::Describe(Fields<MessageBoxButton>& fields) {
    fields.Add("m_ButtonName", &MessageBoxButton::m_ButtonName).Required();
    fields.Add("m_ClosesMessageBox", &MessageBoxButton::m_ClosesMessageBox);
}

void MessageBoxButton::OnFirstFrame() {
    Self().Get<Button>()->onClick.Add({this, &MessageBoxButton::Click});
}

void MessageBox::Describe(Fields<MessageBox>& fields) {
    fields.Add("m_MessageBoxName", &MessageBox::m_MessageBoxName).Required();
    fields.Add("m_Text", &MessageBox::m_Text).Required();
    fields.Add("m_BackButton", &MessageBox::m_BackButton);
    fields.Turn(-100); // ahead of the screen behind the box, which must not see the back key too
}

void MessageBox::OnFrame() {
    // The button is tested first, so a box without one leaves the release for others to handle.
    if (m_BackButton && Input::WasBackReleased()) {
        Input::ConsumeBack();
        m_BackButton->Click();
    }
}

void MessageBox::SetText(std::string text) {
    m_Text->SetText(std::move(text));
}

Ref<MessageBoxButton> MessageBox::GetButtonByName(std::string_view buttonName) {
    // A caller may ask for a button before the box has had its first frame, when the list would
    // still be empty.
    LoadButtons();
    const auto found = std::ranges::find(m_Buttons, buttonName, &MessageBoxButton::GetButtonName);
    return found == m_Buttons.end() ? nullptr : *found;
}

void MessageBox::LoadButtons() {
    // Both OnFirstFrame and GetButtonByName come here. Without this check the second call would
    // add HandleClick again, and one tap would be reported twice.
    if (!m_Buttons.empty())
        return;
    m_Buttons = Self().FindAllInChildren<MessageBoxButton>();
    for (const Ref<MessageBoxButton>& button : m_Buttons)
        button->OnClick().Add({this, &MessageBox::HandleClick});
}

void MessageBox::HandleClick(MessageBoxButton& button) {
    Log::Info("[MessageBox] Button {} was clicked", button.GetButtonName());
    // Listeners run while the box is still active; hiding it comes last.
    m_OnButtonClicked(*this, button.GetButtonName());
    if (button.ClosesMessageBox())
        Show(false);
}

void MessageBoxController::Describe(Fields<MessageBoxController>& fields) {
    fields.Add("m_MessageBoxes", &MessageBoxController::m_MessageBoxes);
}

Ref<MessageBox> MessageBoxController::FindMessageBox(std::string_view name) const {
    const auto found = std::ranges::find(m_MessageBoxes, name, &MessageBox::GetName);
    return found == m_MessageBoxes.end() ? nullptr : *found;
}

Ref<MessageBox> MessageBoxController::ShowMessageBox(std::string_view name, std::string text, std::string_view title) {
    const Ref<MessageBox> box = FindMessageBox(name);
    // Tested before anything is changed, so an unknown name leaves the boxes as they were.
    if (!box)
        return {};
    if (!text.empty())
        box->SetText(std::move(text));
    box->SetTitle(title);
    box->Show(true);
    return box;
}

} // namespace KVB::UI
