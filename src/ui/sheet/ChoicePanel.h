#pragma once

#include "kit/Kit.h"
#include "online/analytics/PlatformAnalytics.h"
#include "ui/sheet/ZareSheetData.h"

namespace KVB::Dravik {

class ClickShieldPanelController;
class ZareSheetController;

/// Offers the marks for a box of the notebook. A tap beside it chooses nothing.
class ChoicePanel final : public Component {
public:
    static void Describe(Fields<ChoicePanel>& fields);

    /// Opens level with the box, above everything else in the notebook.
    void Show(const Object& box);
    void Hide();

    void onTickSelected() { Choose(ZareInfoType::Tick, Notation::Tick); }
    void onCrossSelected() { Choose(ZareInfoType::Cross, Notation::Cross); }
    void onExclamationMarkSelected() { Choose(ZareInfoType::ExclamationMark, Notation::ExclamationMark); }
    void onQuestionMarkSelected() { Choose(ZareInfoType::QuestionMark, Notation::QuestionMark); }
    void onEmptySelected() { Choose(ZareInfoType::Empty, Notation::Delete); }
    void onSubscriptSelected(int number);
    void onNothingSelected();

private:
    using Notation = PlatformAnalytics::Value;

    void Choose(ZareInfoType mark, Notation notation);

    Ref<ZareSheetController> m_ZareSheetController;
    Ref<ClickShieldPanelController> m_ClickShield;
    /// The buttons, which hang below the box's row, or stand above it in the lower half of the screen.
    Ref<Object> m_Palette;
};

} // namespace KVB::Dravik
