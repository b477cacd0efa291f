/*
 * Presents the outcome of a suggestion and fires OnContinue when the player moves on. Show and
 * ShowRevealPrevented both go through Open, which resets the flags and starts a new m_Showing, on
 * whose lifetime the listeners of that showing depend. OnFrame decides whether Continue is
 * offered, from the card's flight, the reveal and an active booster. A press of Continue may lead
 * to a lesson first, tracked in m_FTUEState, before ExitState fires the signal. Hide ends the
 * showing.
 */
#include "ui/suggestion/RevealSuggestionCardUI.h"

#include "board/characters/CharacterMetaData.h"
#include "engine/platform/Localisation.h"
#include "engine/widgets/Image.h"
#include "game/GameController.h"
#include "game/PlayerController.h"
#include "game/boosters/Booster.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "ui/Backstage.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/CardToSelectUI.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik::UI {
namespace {

using namespace Backstage;

constexpr const char* kBlockLesson = "BoosterBlockingMainInstructions";

Player& CurrentPlayer() {
    return *MainController::Players()->GetPlayerById(CurrentPlayerId());
}

// Sets two parameters for one character: with "Owner", the name goes under "Owner" and its colour,
// as hex text, under "OwnerColor".
void SetName(const std::string& parameter, const CharacterMetaData& character) {
    InfoPopUp().SetParameterValue(parameter, character.m_ShortFullName);
    InfoPopUp().SetParameterValue(parameter + "Color", Utils::ToHex(NameColour(character)));
}

void Announce(const std::string& term) {
    InfoPopUp().Show(InfoPopUpOneLiner::AppearAnimationType::Appear, "$i2." + term + "$",
                     InfoPopUpOneLiner::Location::Bottom);
}

} // namespace

REGISTER_TYPE(RevealSuggestionCardUI);

void RevealSuggestionCardUI::Describe(Fields<RevealSuggestionCardUI>& fields) {
    using Screen = RevealSuggestionCardUI;
    fields.Add("m_UIState", &Screen::m_UIState).Required();
    fields.Add("m_Background", &Screen::m_Background).Required();
    fields.Add("m_ContinueButton", &Screen::m_ContinueButton).Required();
    fields.Add("m_CardRevealButton", &Screen::m_CardRevealButton).Required();
    fields.Add("m_RevealCard", &Screen::m_RevealCard).Required();
    fields.Add("m_TapPrompt", &Screen::m_TapPrompt).Required();
    fields.Add("m_HiddenCard", &Screen::m_HiddenCard).Required();
    fields.Add("m_Exchange", &Screen::m_Exchange).Required();
    fields.Add("m_OwnerImage", &Screen::m_OwnerImage).Required();
    fields.Add("m_SuggesterImage", &Screen::m_SuggesterImage).Required();
    fields.Add("m_CardBackLocTerm", &Screen::m_CardBackLocTerm);
    fields.Operation("OnRevealCard", &Screen::OnRevealCard);
    fields.Operation("OnContinueButtonPressed", &Screen::OnContinueButtonPressed);
}

void RevealSuggestionCardUI::OnCreated() {
    // The screen starts active only so as to hear this before its first showing.
    Bus().RegisterListener("FTUEHintPeekTriggerAfterTurn", {this, [this] { m_TriggerHintPeek = true; }});
    Localisation::OnLocalize().Add({this, &RevealSuggestionCardUI::OnLocalize});
}

void RevealSuggestionCardUI::OnLocalize() {
    // The back's sprite comes from a translated term, so a change of language loads it again. Once
    // the card has been tapped this must not happen, since SetCard with a back would turn it face
    // down.
    if (!m_bCardShown)
        m_RevealCard->SetCard(m_CardBackLocTerm);
}

void RevealSuggestionCardUI::Show(RevealSuggestionCardUIData data) {
    // The data is moved into m_SuggestionData here, so everything below reads the member and not
    // the parameter.
    Open("None", std::move(data));
    if (!m_SuggestionData.Revealing)
        return Announce(m_SuggestionData.IsDisplayCard ? "InfoPopUp/NobodyabletoHelpYou"
                                                       : "InfoPopUp/NobodyabletoHelpOther");
    m_RevealCard->SetCard(m_CardBackLocTerm);
    ShowWhoShowedWhom();
    if (m_bDisplayingCard && IsLocalPlayersTurn())
        PointingHands().ShowFTUEHand("FH_Show");
}

// With empty data there is no card to turn over, so Continue does not wait for a tap.
void RevealSuggestionCardUI::ShowRevealPrevented() {
    Open("Player was prevented to see the card", {});
}

void RevealSuggestionCardUI::Open(std::string state, RevealSuggestionCardUIData data) {
    m_SuggestionData = std::move(data);
    // Needs both a card and the permission to see it. A card that passes between two others has
    // Revealing set but leaves this false, so the reveal button and the tap prompt stay away.
    m_bDisplayingCard = m_SuggestionData.Revealing && m_SuggestionData.IsDisplayCard;
    m_bCardShown = m_bBoosterActive = false;
    m_FTUEState = STATE::eNone;

    // Replacing the former owner ends the listeners of an earlier showing before the new ones are
    // registered, so an event is not handled twice.
    const Lifetime showing = m_Showing.emplace().Life();
    Bus().RegisterListener("BoosterMenuPressed", {showing, [] { InfoPopUp().Hide(); }});
    Bus().RegisterListener("BoosterActive", {showing, [this](const Payload& isActive) { OnBoosterActive(isActive); }});

    m_Background->SetActive(true);
    m_Exchange->SetActive(m_bDisplayingCard);
    m_CardRevealButton->SetActive(m_bDisplayingCard);
    m_TapPrompt->SetActive(m_bDisplayingCard);
    m_HiddenCard->SetActive(!m_bDisplayingCard);
    m_ContinueButton->SetActive(false);
    Self().SetActive(true);
    SetState(std::move(state));
}

void RevealSuggestionCardUI::ShowWhoShowedWhom() {
    // The owner is found by asking who holds the card; CardOwnerName is not used for it. Revealing
    // must not be null here, which Show ensures by returning early.
    const int ownerId = GameData().GetPlayerIdHoldingCard(m_SuggestionData.Revealing->m_Id);
    const CharacterMetaData& owner = CharacterOf(ownerId);
    const CharacterMetaData& suggester = CharacterOf(CurrentPlayerId());
    m_OwnerImage->SetSprite(PicturesOf(owner.m_Id).m_MainHUDImage);
    m_SuggesterImage->SetSprite(PicturesOf(suggester.m_Id).m_MainHUDImage);

    // The names and colours are set before Announce, so that they are in place when the message
    // appears.
    SetName("Owner", owner);
    SetName("Suggester", suggester);
    if (m_bDisplayingCard)
        Announce("InfoPopUp/PlayerXShowsYouACard");
    else if (ownerId == LocalPlayerId())
        Announce("InfoPopUp/YouShowPlayerYACard");
    else
        Announce("InfoPopUp/PlayerXShowsPlayerYACard");
}

void RevealSuggestionCardUI::Hide() {
    // Ends the listeners of this showing; OnFrame also takes an empty m_Showing as the sign to
    // stay inactive.
    m_Showing.reset();
    m_bDisplayingCard = false;
    Self().SetActive(false);
    InfoPopUp().Hide();
}

void RevealSuggestionCardUI::OnFrame() {
    if (!m_Showing)
        return Self().SetActive(false);
    // A card that passes between others is first seen on its flight, and stands here once that is over.
    const bool isCardInFlight = CardTable().IsBusy();
    if (m_SuggestionData.Revealing && !isCardInFlight)
        m_Exchange->SetActive(true);
    // A card for the local player holds Continue back until it is tapped. A card passed between
    // others, or no card at all, only has to wait for the flight to end. An active booster blocks
    // the button in each case.
    const bool canContinue = !isCardInFlight && (m_bCardShown || !m_bDisplayingCard) && !m_bBoosterActive;
    m_ContinueButton->SetActive(canContinue);
    // Asked on each frame on which Continue is offered, but not while a warning or block lesson is
    // under way.
    if (canContinue && m_FTUEState == STATE::eNone)
        CurrentPlayer().CheckWarningBooster();
}

void RevealSuggestionCardUI::OnRevealCard() {
    // The order matters: a tap with no card to display returns before m_bCardShown is touched.
    // Otherwise the exchange sets the flag, and a second tap neither records nor saves again.
    if (!m_bDisplayingCard || std::exchange(m_bCardShown, true))
        return;
    const int cardId = m_SuggestionData.Revealing->m_Id;
    m_RevealCard->FlipCardTo(m_SuggestionData.Revealing);
    m_TapPrompt->SetActive(false);
    PlaySound("card_reveal");
    PointingHands().HideFTUEHand();
    // Entered in the notebook before SaveGame, so the save is made with the card already noted.
    Notebook().OnGameInformationAdded(GameData().GetPlayerIdHoldingCard(cardId), CurrentPlayerId(), cardId, true);
    MainController::SaveManager()->SaveGame();
}

void RevealSuggestionCardUI::OnBoosterActive(const Payload& isActive) {
    // A payload without a flag counts as inactive.
    m_bBoosterActive = FlagOf(isActive).value_or(false);
    m_Background->SetActive(!m_bBoosterActive);
    // Only the hiding happens at once; OnFrame brings the button back when its conditions hold
    // again.
    if (m_bBoosterActive)
        m_ContinueButton->SetActive(false);
}

void RevealSuggestionCardUI::OnContinueButtonPressed() {
    if (m_FTUEState == STATE::eNone) {
        // True on a rival's turn when that player knows the envelope cards. This puts the warning
        // lesson ahead of the peek lesson.
        const bool isAboutToAccuse = !IsLocalPlayersTurn() && CurrentPlayer().EnvelopeCardsKnown();
        // The exchange runs only if no accusation is near, so otherwise the trigger is kept for a
        // later showing. The peek lesson leaves m_FTUEState at eNone, and with the trigger used up
        // the next press gets past this point.
        if (!isAboutToAccuse && std::exchange(m_TriggerHintPeek, false))
            return ShowPeekFTUE();
        if (!isAboutToAccuse || !IsWarningLessonDue())
            return ExitState();
        // Set before the listener can run, because ShowWarningFTUE ignores calls in other states.
        m_FTUEState = STATE::eShowWarningFTUE;
        Bus().RegisterListener("FTUENoThanksPressed", {m_Showing->Life(), [this] { ShowWarningFTUE(); }});
    }
    // A press during a lesson is dropped, but the state stays, so a later press takes up from
    // there.
    if (Lessons().IsBusy())
        return;
    if (m_FTUEState == STATE::eShowWarningFTUE)
        ShowWarningFTUE();
    else
        ExitState();
}

bool RevealSuggestionCardUI::IsWarningLessonDue() const {
    return GameController::GamesPlayed() > 0 && !Lessons().HintFTUEPlayed("BoosterWarningMainInstructions");
}

void RevealSuggestionCardUI::ShowPeekFTUE() {
    FTUEController::GrantHintCards("AWARD_FTUE_HINT_PEEK", "FTUEHintPeek");
    Lessons().ShowBanner("BoosterPeekIntroInstructions");
}

void RevealSuggestionCardUI::ShowWarningFTUE() {
    // Both the bus event and a press of Continue lead here; the state lets only the first one
    // through.
    if (m_FTUEState != STATE::eShowWarningFTUE)
        return;
    // A block already at work, or played in this turn, leaves the lesson for a rival who solves the case later.
    if (Lessons().HintFTUEPlayed(kBlockLesson, "ACHIEVEMENT_FTUE_HINT_BLOCK") ||
        !FTUEController::CanPlayHintCard(kAccuseBoosterId, true))
        return ExitState();
    // From here on a press of Continue goes to ExitState, once no lesson is busy.
    m_FTUEState = STATE::eShowBlockFTUE;
    Bus().SendEvent("OpenBoosterMenu");
    FTUEController::GrantHintCards("AWARD_FTUE_HINT_BLOCK", "FTUEHintBlock");
    // Tied to the showing's lifetime, so that the banner does not turn up after the screen has
    // been hidden.
    Routines::After(1, {m_Showing->Life(), [] { Lessons().ShowBanner(kBlockLesson); }});
}

// Tells whether nobody could help although the current player holds none of the suggested cards.
// With cards 3, 8 and 12, a hand of 3 and 15 gives false, because 3 is the player's own; a hand of
// 4 and 15 gives true. Null cards are skipped.
bool RevealSuggestionCardUI::WentUnanswered() const {
    const RevealSuggestionCardUIData& data = m_SuggestionData;
    const std::vector<int> hand = GameData().GetPlayerHand(CurrentPlayerId());
    return data.IsDisplayCard && !data.Revealing &&
           std::ranges::none_of(std::array{data.Room, data.Suspect, data.Weapon},
                                [&](const CardPtr& card) { return card && Utils::Contains(hand, card->m_Id); });
}

void RevealSuggestionCardUI::ExitState() {
    m_FTUEState = STATE::eNone;
    if (IsLocalPlayersTurn()) {
        Lessons().SetZareSheetCard(m_SuggestionData.Revealing ? m_SuggestionData.Revealing->m_Id : kNoCard);
        // At most one banner is shown per press, "ZareSheet" first. If one is shown, OnContinue
        // does not fire, and as the state is eNone, the next press comes through here again.
        if (Lessons().ShowBanner("ZareSheet") || (WentUnanswered() && Lessons().ShowBanner("UnansweredSuggestion")))
            return;
    }
    PlaySound("UI_Confirm");
    OnContinue();
    Notebook().OnZareSheetClosePressed();
}

} // namespace KVB::Dravik::UI
