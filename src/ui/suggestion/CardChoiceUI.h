#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/Kit.h"

#include <array>

namespace KVB::Dravik {

class InfoPopUpOneLiner;
class SelectSuggestionCardsUI;
class SelectSuggestMainPanel;
class SuggestionBackgroundScript;

/// What the suggestion and the accusation screens share: a suspect, a weapon and a room are laid on the card row one
/// by one, by the local player from a list or by a computer player, and the room scene and the banner follow.
class CardChoiceUI : public Component {
public:
    static void Describe(Fields<CardChoiceUI>& fields);

    /// Tells in the banner as much as has been chosen; without a suspect it hides the banner.
    static void UpdateInfoPopUpForSuggestionAccusation(InfoPopUpOneLiner& popUp, bool isLocalPlayer,
                                                       int characterCardId, int weaponCardId, int roomCardId,
                                                       bool isAccusation);

    /// A card of the row was tapped; the id is its category.
    void OnMainButtonPressed(int buttonId);
    /// A card of the list was tapped; the id is its place there.
    void OnSubPanelButtonPressed(int buttonId);
    void OnSubPanelCloseButtonPressed();

protected:
    enum class Purpose { Suggestion, Accusation };

    explicit CardChoiceUI(Purpose purpose) : m_Purpose(purpose) {}

    void OnCreated() override;

    /// Whether the local player may open the list of a category now.
    virtual bool CanChoose(DravikCardCategory category) const;
    /// A card has been laid on the row, by either kind of player; the room scene learns of it next.
    virtual void OnCardChosen(const DravikCardMetaData& card) = 0;

    /// Opens the screen with nothing chosen, and nothing to tap until `OfferNextChoice`.
    void BeginChoice(bool isLocalPlayer);
    /// Lights the next card to choose, or shows the confirm button when there is none.
    void OfferNextChoice();
    /// Takes no more taps.
    void EndChoice();
    /// Lays a card on the row without further ado.
    void SetCard(const CardPtr& card);
    /// One step of a computer player's choice.
    void ReplayCard(int cardId);
    void UpdateBanner() const;
    /// `kNoCard` until one is chosen.
    int ChosenId(DravikCardCategory category) const;

    Ref<SuggestionBackgroundScript> m_BackgroundScript;
    Ref<SelectSuggestionCardsUI> m_CardButtonsPanel;
    Ref<SelectSuggestMainPanel> m_MainPanel;
    bool m_IsLocalPlayer = false;
    bool m_IsSelectionActive = false;

private:
    void Choose(const CardPtr& card);
    void FillSubPanel(DravikCardCategory category);
    void ShowSubPanel(bool isShown);

    Purpose m_Purpose;
    Ref<Object> m_SubPanel;
    /// The list's buttons for suspects and weapons, and those for rooms.
    Ref<Object> m_SubpanelButtons;
    Ref<Object> m_RoomButtons;

    std::vector<CardPtr> m_CardList;
    std::array<CardPtr, 3> m_ActiveCards;
};

} // namespace KVB::Dravik
