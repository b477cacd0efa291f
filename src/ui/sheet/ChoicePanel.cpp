/*
 * Offers the marks for one box of the notebook sheet and reports the choice. Show places the panel
 * level with the box and lays a click shield under the sheet's parent object; a choice, or a click
 * on the shield, goes to ZareSheetController and then closes both through Hide.
 */
#include "ui/sheet/ChoicePanel.h"

#include "kit/ui/ClickShieldPanelController.h"
#include "online/DravikAnalytics.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {

REGISTER_TYPE(ChoicePanel);

void ChoicePanel::Describe(Fields<ChoicePanel>& fields) {
    fields.Add("m_ZareSheetController", &ChoicePanel::m_ZareSheetController).Required();
    fields.Add("m_ClickShield", &ChoicePanel::m_ClickShield).Required();
    fields.Add("m_Palette", &ChoicePanel::m_Palette).Required();
    fields.Operation("onTickSelected", &ChoicePanel::onTickSelected);
    fields.Operation("onCrossSelected", &ChoicePanel::onCrossSelected);
    fields.Operation("onExclamationMarkSelected", &ChoicePanel::onExclamationMarkSelected);
    fields.Operation("onQuestionMarkSelected", &ChoicePanel::onQuestionMarkSelected);
    fields.Operation("onEmptySelected", &ChoicePanel::onEmptySelected);
    fields.Operation("onSubscriptSelected", &ChoicePanel::onSubscriptSelected);
}

void ChoicePanel::Show(const Object& box) {
    const Ref<Object> sheet = &m_ZareSheetController->Self();
    for (Object* layer : {&m_ClickShield->Self(), &Self()}) {
        layer->SetParent(sheet, Keep::LocalPose);
        layer->SetActive(true);
    }
    // Calling Show again without Hide would otherwise leave two listeners, and one click would
    // close the choice twice.
    m_ClickShield->OnShieldClicked().RemoveAll(this);
    m_ClickShield->OnShieldClicked().Add({this, &ChoicePanel::onNothingSelected});

    const Vec3 position = Self().Position();
    // Only the height follows the box.
    Self().SetPosition({position.x, box.Position().y, position.z});
    const bool isLow = sheet->ToLocal(box.Position()).y < sheet->LocalRect().Centre().y;
    // Half of both heights together: a panel of 40 and a palette of 100 give 70. A box in the
    // sheet's lower half gets the palette above it, any other below.
    const float offset = (Self().Size().y + m_Palette->Size().y) / 2;
    m_Palette->SetAnchoredPosition({m_Palette->AnchoredPosition().x, isLow ? offset : -offset});
}

void ChoicePanel::Hide() {
    m_ClickShield->OnShieldClicked().RemoveAll(this);
    m_ClickShield->Self().SetActive(false);
    Self().SetActive(false);
}

void ChoicePanel::Choose(ZareInfoType mark, Notation notation) {
    m_ZareSheetController->OnZareChosen(mark);
    Hide();
    DravikAnalytics::SendZareSheetNotationEntered(notation);
}

void ChoicePanel::onSubscriptSelected(int number) {
    m_ZareSheetController->OnSubscriptSelected(number);
    Hide();
    // Sends the number itself, where Choose sends a notation.
    DravikAnalytics::SendZareSheetNotationEntered(number);
}

void ChoicePanel::onNothingSelected() {
    m_ZareSheetController->OnCloseChoicePanel();
    // Takes this listener off the signal that is just calling it. No notation is sent, since none
    // was entered.
    Hide();
}

} // namespace KVB::Dravik
