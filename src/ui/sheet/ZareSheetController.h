#pragma once

#include "kit/Kit.h"
#include "ui/sheet/ZareSheetData.h"

namespace Engine {
class Animator;
class Image;
} // namespace Engine

namespace KVB::Dravik {

class ChoicePanel;
class HeaderPanel;
class NewInfoIndicator;
class Property;
class ZareBox;
class ZareInfoPanel;
class ZareSheetDrag;

enum class ZareSheetState { Closed, Open };

/// The notebook: it owns the local player's notes, fills in what the player has seen, and shows them in a drawer.
/// It sets itself up in its first frame, after the match has begun or been restored.
class ZareSheetController final : public Component {
public:
    using RowMarks = std::map<int, AccusationMarkType>;

    static inline bool IsUsingZareSheetHighlight = true;
    static inline bool IsUsingPlayerColorForHighlight = false;

    static void Describe(Fields<ZareSheetController>& fields);

    /// Notes that a player holds a card, or does not. A card that was shown to somebody else stays unknown.
    void OnGameInformationAdded(int playerIdOwningCard, int playerBeingShownCard, int cardId, bool holdsCard);
    /// Draws the eye to the notebook when a card passes between two opponents.
    void CardsBeingShown(int playerIdOwningCard, int playerBeingShownCard, int suspectCard, int weaponCard,
                         int roomCard);

    const ZareSheetData& GetZareSheetData() const { return m_ZareSheetData; }
    void SetZareSheetData(ZareSheetData data) { m_ZareSheetData = std::move(data); }
    /// The rows that the player has circled, by card id.
    const RowMarks& GetZareInfoPanel() const { return m_PanelsToSave; }
    void SetZareInfoPanel(RowMarks marks) { m_PanelsToSave = std::move(marks); }
    bool IsCardCircled(int cardId) const;
    /// In every category, at most one card is left that nobody is known to hold.
    bool IsMurderSolved() const;
    int GetPlayerIdFromIndex(int column) const { return m_ZareSheetData.GetPlayerIdFromIndex(column); }

    Dravik::ZareSheetState ZareSheetState() const { return m_ZareSheetState; }
    void SetZareSheetState(Dravik::ZareSheetState state);
    bool IsOpen() const { return m_ZareSheetState == Dravik::ZareSheetState::Open; }
    /// The card whose category the next opening scrolls to.
    int ZareSheetOpenAtCard() const { return m_ZareSheetOpenAtCard; }
    void SetZareSheetOpenAtCard(int cardId) { m_ZareSheetOpenAtCard = cardId; }
    /// Opens the drawer, or closes it if it is open.
    void OnZareSheetOpenPressed();
    void OnZareSheetClosePressed();
    /// Hiding the button also closes the drawer.
    void ShowZaresheetButton(bool show);

    void OnZareBoxPressed(ZareBox& box);
    /// These three answer for the box that was pressed last. Choosing its present mark again clears it.
    void OnZareChosen(ZareInfoType mark);
    void OnSubscriptSelected(int number);
    void OnCloseChoicePanel();
    void OnToggleCircledSelected(int cardId);

private:
    void OnFirstFrame() override;
    void OnDisabled() override;

    // The page and its drawer (ZareSheetController.cpp).
    void SetupZareSheet(bool isLoadingFromSave);
    void SetupPlayerColumns();
    void SetupPanel(DravikCardCategory category);
    void RestoreMarks();
    void OnDealingFinished() { ShowZaresheetButton(true); }
    void UpdateZareSheetHighlight();
    Color ColumnColour(int column) const;
    /// The player has looked at the notebook.
    void ClearNewInfoCount();
    void SetNewInfoCount(int count);
    void SetZareSheetPosition(int cardId);

    // The marks (ZareSheetControllerMarks.cpp).
    void AddStartingCardsToGrid(const Property& hand);
    void OnAutofillEnabledChanged(const Property& isEnabled);
    ZareInfoPanel& RowOf(int cardId) const { return *m_PanelsByCardId.at(cardId); }
    void MarkRow(int cardId, AccusationMarkType mark);
    void CrossOutTickedRows();
    bool IsCategorySolved(DravikCardCategory category) const;
    void UpdateZareSheet(const ZareSheetData::Changes& changes);
    void Deselect();

    Ref<HeaderPanel> m_HeaderTemplate;
    Ref<ZareInfoPanel> m_RowTemplate;
    Ref<Object> m_ContentPanel;
    Ref<ChoicePanel> m_ChoicePanel;
    std::vector<Ref<Image>> m_ColumnHeadings;
    Ref<Animator> m_OpenButtonAnimator;
    Ref<NewInfoIndicator> m_NewInfoIndicator;

    Ref<ZareBox> m_SelectedZareBox;
    std::map<int, Ref<ZareInfoPanel>> m_PanelsByCardId;
    RowMarks m_PanelsToSave;
    std::map<int, int> m_ColumnIndexByPlayerId;
    Ref<Property> m_HighlightedRoomIds;
    Ref<Property> m_ActiveDravikCardIds;
    Ref<Property> m_ActivePlayerId;
    Ref<Property> m_playerHandListener;
    Ref<Property> m_AutofillEnabledListener;

    Dravik::ZareSheetState m_ZareSheetState = Dravik::ZareSheetState::Closed;
    int m_NumSecondaryPlayers = 0;
    int m_LocalPlayerId = -1;
    ZareSheetData m_ZareSheetData;
    bool m_bLoadingFromSave = false;
    bool m_AutoFillEnabled = true;
    int m_ZareSheetOpenAtCard = kNoCard;
    int m_NewInfoCount = 0;
    Ref<ZareSheetDrag> m_ZareSheetDrag;
};

} // namespace KVB::Dravik
