/*
 * Runs the choice of a suspect, a weapon and a room. `BeginChoice` clears the state,
 * `OfferNextChoice` lights the first category still without a card, and a tap there opens the
 * list. A card from the list or from `ReplayCard` ends up in `Choose`, which records it, informs
 * the derived screen and the room scene, and renews the banner. `m_ActiveCards` holds the state
 * that the next offer, the tap check and the banner read.
 */
#include "ui/suggestion/CardChoiceUI.h"

#include "board/characters/CharacterController.h"
#include "board/themes/RoomController.h"
#include "engine/widgets/Button.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/WeaponController.h"
#include "shell/MainController.h"
#include "shell/UIController.h"
#include "ui/Backstage.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/room/SuggestionBackgroundScript.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/CardToSelectUI.h"
#include "ui/suggestion/SelectSuggestMainPanel.h"
#include "ui/suggestion/SelectSuggestionCardsUI.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;
using enum DravikCardCategory;

// The order of asking, which is not the order of the tables below; those have to be read through
// `IndexOf`.
constexpr std::array kOrderOfChoice{Character, Weapon, Room};
// By category.
constexpr std::array kHeaderTerms{"Game/ChooseAWeapon", "Game/ChooseASuspect", "Game/ChooseARoom"};
constexpr std::array kPromptTerms{"Game/TapToChooseAWeapon", "Game/TapToChooseASuspect", "Game/TapToChooseARoom"};
constexpr std::array kSceneKeys{SuggestionBackgroundScript::kWeaponKey, SuggestionBackgroundScript::kSuspectKey,
                                SuggestionBackgroundScript::kRoomKey};

} // namespace

void CardChoiceUI::Describe(Fields<CardChoiceUI>& fields) {
    fields.Add("m_BackgroundScript", &CardChoiceUI::m_BackgroundScript);
    fields.Add("m_CardButtonsPanel", &CardChoiceUI::m_CardButtonsPanel);
    fields.Add("m_MainPanel", &CardChoiceUI::m_MainPanel).Required();
    fields.Add("m_SubPanel", &CardChoiceUI::m_SubPanel).Required();
    fields.Add("m_SubpanelButtons", &CardChoiceUI::m_SubpanelButtons).Required();
    fields.Add("m_RoomButtons", &CardChoiceUI::m_RoomButtons).Required();
    fields.Operation("OnMainButtonPressed", &CardChoiceUI::OnMainButtonPressed);
    fields.Operation("OnSubPanelCloseButtonPressed", &CardChoiceUI::OnSubPanelCloseButtonPressed);
}

void CardChoiceUI::UpdateInfoPopUpForSuggestionAccusation(InfoPopUpOneLiner& popUp, bool isLocalPlayer,
                                                          int characterCardId, int weaponCardId, int roomCardId,
                                                          bool isAccusation) {
    const auto suspect = MainController::Characters()->GetCharacterByCardId(characterCardId);
    if (!suspect)
        return popUp.Hide();

    // The term grows with what is known. A computer player's accusation with suspect and weapon
    // gives `PlayerXAccusesCharacterWeapon`.
    std::string term = isAccusation ? (isLocalPlayer ? "YouAccuseCharacter" : "PlayerXAccusesCharacter")
                                    : (isLocalPlayer ? "YouSuggestCharacter" : "PlayerXSuggestsCharacter");
    popUp.SetParameterValue("Suspect", suspect->m_FullName);
    if (weaponCardId != kNoCard) {
        const auto weapon = MainController::Weapons()->GetWeaponFromCardId(weaponCardId);
        popUp.SetParameterValue("WithWeapon", weapon->m_LocTermWithTheWeapon);
        term += "Weapon";
        // The room is told only after a weapon, so a room laid down beforehand stays out of the
        // banner until then.
        if (roomCardId != kNoCard) {
            const auto room = TheMatch().RoomController()->GetRoomFromCardId(roomCardId);
            popUp.SetParameterValue("InRoom", room->m_LocTermInTheRoom);
            term += "Room";
        }
    }
    popUp.Show(InfoPopUpOneLiner::AppearAnimationType::MoveInFromLeft, "$i2.InfoPopUp/" + term + "$",
               InfoPopUpOneLiner::Location::Bottom);
}

void CardChoiceUI::OnCreated() {
    // Each button passes on its place, which `OnSubPanelButtonPressed` uses as an index into the
    // list. It is captured by value because the loop variable is gone when the tap comes.
    for (const Ref<Object>& buttons : {m_SubpanelButtons, m_RoomButtons})
        for (int place = 0; place < buttons->ChildCount(); ++place)
            buttons->Child(place)->Get<Button>()->onClick.Add(
                {this, [this, place] { OnSubPanelButtonPressed(place); }});
}

void CardChoiceUI::BeginChoice(bool isLocalPlayer) {
    m_IsLocalPlayer = isLocalPlayer;
    m_IsSelectionActive = true;
    m_ActiveCards = {};
    InfoPopUp().Hide();

    Self().SetActive(true);
    m_SubPanel->SetActive(false);
    m_MainPanel->Self().SetActive(true);
    m_MainPanel->DisableButton();
    m_MainPanel->SetPrompt({});
    m_BackgroundScript->Self().SetActive(true);
    m_CardButtonsPanel->RestoreCardBackgrounds(isLocalPlayer);
    for (const DravikCardCategory category : kCardCategories)
        m_CardButtonsPanel->EnableButton(category, false);

    // Only the suspect and the weapon are reset for the scene; the room's value stays until
    // `Choose` writes one.
    GameData().SetInt(kSceneKeys[IndexOf(Character)], kNoCard);
    GameData().SetInt(kSceneKeys[IndexOf(Weapon)], kNoCard);
}

void CardChoiceUI::OfferNextChoice() {
    // Finds the first category in asking order without a card. If the room was set through
    // `SetCard`, only suspect and weapon are asked for; once all three are there, the confirm
    // button is placed and enabled.
    const auto next = std::ranges::find(kOrderOfChoice, kNoCard, [this](auto category) { return ChosenId(category); });
    if (next == kOrderOfChoice.end()) {
        m_CardButtonsPanel->DisableNotification();
        m_MainPanel->PlaceButton(m_BackgroundScript->IsSuspectOnLeft());
        m_MainPanel->EnableButton();
        return;
    }
    m_CardButtonsPanel->EnableButton(*next, true);
    m_CardButtonsPanel->SetNotificationOnButton(*next, false);
    m_MainPanel->SetPrompt(kPromptTerms[IndexOf(*next)]);
}

void CardChoiceUI::EndChoice() {
    // With this off, the base `CanChoose` turns down every category.
    m_IsSelectionActive = false;
    m_MainPanel->DisableButton();
    m_CardButtonsPanel->DisableNotification();
}

// A weapon has to wait for a suspect, while suspect and room may be opened at any time during the
// local player's turn to choose. A category that already has a card can be opened again to change
// it.
bool CardChoiceUI::CanChoose(DravikCardCategory category) const {
    return m_IsSelectionActive && m_IsLocalPlayer && (category != Weapon || ChosenId(Character) != kNoCard);
}

int CardChoiceUI::ChosenId(DravikCardCategory category) const {
    const CardPtr& card = m_ActiveCards[IndexOf(category)];
    return card ? card->m_Id : kNoCard;
}

void CardChoiceUI::OnMainButtonPressed(int buttonId) {
    const DravikCardCategory category = kCardCategories.at(buttonId);
    if (!CanChoose(category))
        return;
    // The list is filled before it is shown, so the previous category's cards do not appear.
    FillSubPanel(category);
    ShowSubPanel(true);
    // The banner makes way for the list; both ways out of the list bring it back through
    // `UpdateBanner`.
    InfoPopUp().Hide();
    PlaySound("expand_cards");
    PointingHands().HideFTUEHand();
    Notebook().OnZareSheetClosePressed();
}

void CardChoiceUI::FillSubPanel(DravikCardCategory category) {
    m_CardList = TheCards().GetDravikCardsByCategory(category);
    m_RoomButtons->SetActive(category == Room);
    m_SubpanelButtons->SetActive(category != Room);

    const auto faces =
        (category == Room ? m_RoomButtons : m_SubpanelButtons)->FindAllInChildren<CardToSelectUI>(Search::All);
    for (std::size_t place = 0; place < faces.size(); ++place) {
        // The faces pair with the cards by position. Fewer cards than faces throws, and cards
        // beyond the last face are not shown.
        const CardPtr& card = m_CardList.at(place);
        faces[place]->SetCard(card);
        // Circles from the notebook help only with an accusation. The flag is set either way,
        // because the same faces serve suspects and weapons in turn and would otherwise keep an
        // old circle.
        faces[place]->SetCircled(m_Purpose == Purpose::Accusation && Notebook().IsCardCircled(card->m_Id));
    }
    MainController::UI()->Database().SetString("ChooseAnItemHeader", kHeaderTerms[IndexOf(category)]);
}

// The list takes the place of the main panel and the card row, so just one of the two can be used
// at a time.
void CardChoiceUI::ShowSubPanel(bool isShown) {
    m_SubPanel->SetActive(isShown);
    m_MainPanel->Self().SetActive(!isShown);
    m_CardButtonsPanel->Self().SetActive(!isShown);
    m_BackgroundScript->SetBlurredBackground(isShown);
}

void CardChoiceUI::OnSubPanelButtonPressed(int buttonId) {
    const CardPtr card = m_CardList.at(buttonId);
    ShowSubPanel(false);
    m_CardButtonsPanel->SetCard(card->m_Type, card);
    Choose(card);
    // Must come after `Choose`, which fills the slot; otherwise the same category would be offered
    // again.
    OfferNextChoice();
}

// Nothing was chosen, so the category that was next is offered again, and the banner hidden on
// opening returns if there is a suspect.
void CardChoiceUI::OnSubPanelCloseButtonPressed() {
    ShowSubPanel(false);
    OfferNextChoice();
    UpdateBanner();
    PlaySound("UI_Back");
}

// Unlike `Choose`, this leaves the derived screen, the scene, the sound and the banner alone. The
// filled slot makes `OfferNextChoice` pass over the category.
void CardChoiceUI::SetCard(const CardPtr& card) {
    m_ActiveCards[IndexOf(card->m_Type)] = card;
    m_CardButtonsPanel->SetCard(card->m_Type, card);
    m_CardButtonsPanel->EnableButton(card->m_Type, true);
}

// Flips the card over instead of just placing it, and offers nothing next: the caller sets the
// pace of a computer player's choices.
void CardChoiceUI::ReplayCard(int cardId) {
    const CardPtr card = TheCards().GetMetaDataForId(cardId);
    m_MainPanel->SetPrompt({});
    m_CardButtonsPanel->EnableButton(card->m_Type, true);
    m_CardButtonsPanel->FlipCard(card->m_Type, card);
    Choose(card);
}

void CardChoiceUI::Choose(const CardPtr& card) {
    // Recorded first, so that `OnCardChosen` and the banner already find this card through
    // `ChosenId`.
    m_ActiveCards[IndexOf(card->m_Type)] = card;
    OnCardChosen(*card);
    GameData().SetInt(kSceneKeys[IndexOf(card->m_Type)], card->m_Id);
    CardTable().PlayCardSpecificSound(card->m_Id);
    UpdateBanner();
}

void CardChoiceUI::UpdateBanner() const {
    UpdateInfoPopUpForSuggestionAccusation(InfoPopUp(), m_IsLocalPlayer, ChosenId(Character), ChosenId(Weapon),
                                           ChosenId(Room), m_Purpose == Purpose::Accusation);
}

} // namespace KVB::Dravik
