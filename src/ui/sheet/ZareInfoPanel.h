/*
 * Declares the parts that the controller clones or drives to build the page: a card's row, a
 * category's heading and the badge for new entries. A row keeps its card id, its opponent count
 * and its mark, but not the notes in its boxes. SetupPanel must run before a row is used, since
 * until then it has no controller and counts no opponents.
 */
#pragma once

#include "kit/Kit.h"
#include "ui/sheet/ZareSheetData.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace KVB::Dravik {

class ZareBox;
class ZareSheetController;

/// The row of one card: its name, its mark, and a box for each opponent.
class ZareInfoPanel final : public Component {
public:
    enum class CardNameStyle { BaseColor, HighlightedColor, RoomHighlightColor };
    enum class RowHighlightStyle { None, HighlightRow, CircleName };

    static void Describe(Fields<ZareInfoPanel>& fields);

    void SetupPanel(Ref<ZareSheetController> controller, std::string nameTerm, int cardId, int numOpponents,
                    bool isOddRow);
    // Throws std::out_of_range for a column outside m_Boxes. A column from m_NumOpponents upwards
    // yields a box that SetupPanel has not set up.
    ZareBox& Box(int column) const { return *m_Boxes.at(column); }

    AccusationMarkType AccusationMark() const { return m_AccusationMark; }
    void SetAccusationMark(AccusationMarkType mark);
    /// A card of the player's own needs no boxes.
    void SetYouHaveThisCard(bool isHeld);

    // Without a colour the highlight falls back to m_RowHighlightColor.
    void SetRowHighlight(RowHighlightStyle style, std::optional<Color> playerColour);
    void SetCardNameStyle(CardNameStyle style);
    /// -1 for none.
    void HighlightColumn(int column);

    void OnToggleCircledSelected();

private:
    void UpdateFontSize();

    Ref<Image> m_BackgroundImage;
    Ref<Text> m_CardName;
    Color m_CardNameBaseColor = kBlack;
    Color m_CardNameHighlightColor = kBlack;
    Color m_CardNameRoomHighlightColor = kBlack;
    Ref<Image> m_YouHaveThisCardStrike;
    Ref<Image> m_RowHighlight;
    Color m_RowHighlightColor = kWhite;
    Ref<Image> m_RoomHighlight;
    float m_HighlightTransparencyOddRow = 0.352f;
    float m_HighlightTransparencyEvenRow = 0.24f;
    std::vector<Ref<ZareBox>> m_Boxes;
    Ref<Image> m_MurderCrossedOut;
    Ref<Image> m_MurderCircled;
    Color m_SeparatorOn = kBlack;
    Color m_SeparatorOff = kClear;
    std::vector<Ref<Image>> m_HorizontalSeparators;
    std::vector<Ref<Image>> m_VerticalSeparators;

    Ref<ZareSheetController> m_ZareSheetController;
    int m_CardId = kNoCard;
    // How many of m_Boxes are in use, counted from column 0. It is zero before SetupPanel, so the
    // loops over opponents do nothing.
    int m_NumOpponents = 0;
    bool m_IsOddRow = false;
    AccusationMarkType m_AccusationMark = AccusationMarkType::None;
};

/// The heading of a category.
class HeaderPanel final : public Component {
public:
    static void Describe(Fields<HeaderPanel>& fields);

    void SetHeading(std::string term);

private:
    Ref<Text> m_HeadingText;
};

/// Counts what the game has entered since the player last looked.
class NewInfoIndicator final : public Component {
public:
    void UpdateInfoCount(int count);

private:
    void OnCreated() override;

    // Null if no Text was found below the indicator.
    Ref<Text> m_Text;
};

} // namespace KVB::Dravik
