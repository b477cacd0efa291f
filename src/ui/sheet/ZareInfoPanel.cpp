/*
 * Draws the row of a card, the heading of a category and the badge that counts new entries. The
 * controller clones a row and calls SetupPanel, which stores the row's numbers, resets its look
 * and prepares a box for each opponent; the other setters rely on that. SetAccusationMark also
 * keeps the mark, so that it can be read back. A press that toggles the circle goes to the
 * controller with the card id and changes nothing in the row itself.
 */
#include "ui/sheet/ZareInfoPanel.h"

#include "engine/platform/Localisation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/Backstage.h"
#include "ui/sheet/ZareBox.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(ZareInfoPanel);

void ZareInfoPanel::Describe(Fields<ZareInfoPanel>& fields) {
    using Row = ZareInfoPanel;
    fields.Add("m_BackgroundImage", &Row::m_BackgroundImage).Required();
    fields.Add("m_CardName", &Row::m_CardName).Required();
    fields.Add("m_CardNameBaseColor", &Row::m_CardNameBaseColor);
    fields.Add("m_CardNameHighlightColor", &Row::m_CardNameHighlightColor);
    fields.Add("m_CardNameRoomHighlightColor", &Row::m_CardNameRoomHighlightColor);
    fields.Add("m_YouHaveThisCardStrike", &Row::m_YouHaveThisCardStrike).Required();
    fields.Add("m_RowHighlight", &Row::m_RowHighlight).Required();
    fields.Add("m_RowHighlightColor", &Row::m_RowHighlightColor);
    fields.Add("m_RoomHighlight", &Row::m_RoomHighlight).Required();
    fields.Add("m_HighlightTransparencyOddRow", &Row::m_HighlightTransparencyOddRow);
    fields.Add("m_HighlightTransparencyEvenRow", &Row::m_HighlightTransparencyEvenRow);
    fields.Add("m_Boxes", &Row::m_Boxes).Required();
    fields.Add("m_MurderCrossedOut", &Row::m_MurderCrossedOut).Required();
    fields.Add("m_MurderCircled", &Row::m_MurderCircled).Required();
    fields.Add("m_SeparatorOn", &Row::m_SeparatorOn);
    fields.Add("m_SeparatorOff", &Row::m_SeparatorOff);
    fields.Add("m_HorizontalSeparators", &Row::m_HorizontalSeparators).Required();
    fields.Add("m_VerticalSeparators", &Row::m_VerticalSeparators).Required();
    fields.Operation("OnToggleCircledSelected", &Row::OnToggleCircledSelected);
}

// The fields are stored before the setters run, because SetYouHaveThisCard loops up to
// m_NumOpponents.
void ZareInfoPanel::SetupPanel(Ref<ZareSheetController> controller, std::string nameTerm, int cardId, int numOpponents,
                               bool isOddRow) {
    m_ZareSheetController = controller;
    m_CardId = cardId;
    m_NumOpponents = numOpponents;
    m_IsOddRow = isOddRow;
    m_BackgroundImage->SetEnabled(isOddRow);

    SetTerm(*m_CardName, std::move(nameTerm));
    UpdateFontSize();
    // The size is applied once above and again whenever OnLocalize fires, since the text of the
    // name depends on the language.
    Localisation::OnLocalize().Add({this, &ZareInfoPanel::UpdateFontSize});
    SetCardNameStyle(CardNameStyle::BaseColor);
    SetAccusationMark(AccusationMarkType::None);
    SetYouHaveThisCard(false);

    // With five boxes and three opponents, columns 0 to 2 are set up, while the cells of 3 and 4
    // are switched off and their separators take m_SeparatorOff. Both separator lists need at
    // least as many entries as m_Boxes, or at() throws.
    for (int column = 0; column < std::ssize(m_Boxes); ++column) {
        const bool isUsed = column < numOpponents;
        // The cells that remain share the width.
        Box(column).Self().Parent()->SetActive(isUsed);
        m_HorizontalSeparators.at(column)->color = isUsed ? m_SeparatorOn : m_SeparatorOff;
        m_VerticalSeparators.at(column)->color = isUsed ? m_SeparatorOn : m_SeparatorOff;
        if (isUsed) {
            Box(column).Setup(controller, cardId, column);
            Box(column).SetPlayerHighlightColour(m_RowHighlightColor.WithAlpha(m_HighlightTransparencyOddRow));
        }
    }
}

void ZareInfoPanel::UpdateFontSize() {
    ApplyFontSize(*m_CardName);
}

// The three images exclude each other, and None hides them all. YouHave draws the strike but
// leaves the boxes alone; hiding those is up to SetYouHaveThisCard.
void ZareInfoPanel::SetAccusationMark(AccusationMarkType mark) {
    m_AccusationMark = mark;
    m_MurderCrossedOut->Self().SetActive(mark == AccusationMarkType::CrossedOut);
    m_MurderCircled->Self().SetActive(mark == AccusationMarkType::Circled);
    m_YouHaveThisCardStrike->Self().SetActive(mark == AccusationMarkType::YouHave);
}

// This switches the boxes themselves, not their parent cells as SetupPanel does, so the cells keep
// their share of the width.
void ZareInfoPanel::SetYouHaveThisCard(bool isHeld) {
    for (int column = 0; column < m_NumOpponents; ++column)
        Box(column).Self().SetActive(!isHeld);
}

// The row's own alpha replaces that of playerColour too: a colour passed with alpha 1 comes out at
// 0.352 on an odd row with the default settings.
void ZareInfoPanel::SetRowHighlight(RowHighlightStyle style, std::optional<Color> playerColour) {
    m_RoomHighlight->Self().SetActive(style == RowHighlightStyle::CircleName);
    m_RowHighlight->Self().SetActive(style == RowHighlightStyle::HighlightRow);
    m_RowHighlight->color = playerColour.value_or(m_RowHighlightColor)
                                .WithAlpha(m_IsOddRow ? m_HighlightTransparencyOddRow : m_HighlightTransparencyEvenRow);
}

void ZareInfoPanel::SetCardNameStyle(CardNameStyle style) {
    switch (style) {
    case CardNameStyle::BaseColor: m_CardName->color = m_CardNameBaseColor; break;
    case CardNameStyle::HighlightedColor: m_CardName->color = m_CardNameHighlightColor; break;
    case CardNameStyle::RoomHighlightColor: m_CardName->color = m_CardNameRoomHighlightColor; break;
    }
}

// The other boxes are switched off in the same pass, so the column that was lit before need not be
// remembered.
void ZareInfoPanel::HighlightColumn(int column) {
    for (int i = 0; i < m_NumOpponents; ++i)
        Box(i).SetPlayerHighlight(i == column);
}

void ZareInfoPanel::OnToggleCircledSelected() {
    m_ZareSheetController->OnToggleCircledSelected(m_CardId);
}

REGISTER_TYPE(HeaderPanel);

void HeaderPanel::Describe(Fields<HeaderPanel>& fields) {
    fields.Add("m_HeadingText", &HeaderPanel::m_HeadingText).Required();
}

void HeaderPanel::SetHeading(std::string term) {
    SetTerm(*m_HeadingText, std::move(term));
}

REGISTER_TYPE(NewInfoIndicator);

void NewInfoIndicator::OnCreated() {
    m_Text = Self().FindInChildren<Text>(Search::All);
}

// Zero hides the whole badge. The number is written only if OnCreated found a Text, so an
// indicator without one still shows and hides.
void NewInfoIndicator::UpdateInfoCount(int count) {
    Self().SetActive(count != 0);
    if (m_Text)
        m_Text->SetText(std::to_string(count));
}

} // namespace KVB::Dravik
