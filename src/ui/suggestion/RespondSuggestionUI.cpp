/*
 * Puts a suggestion to one seat and sends the local player's answer. Show collects the ids of the
 * cards passed in and takes one of three paths: an interactable seat with cards gets its hand
 * opened and those cards made clickable, an interactable seat without cards waits briefly and then
 * answers with kNoCard, and another seat only has its panel updated. OnCardClicked and
 * OnSubmitSuggestionResponse are the two ways to an answer.
 */
#include "ui/suggestion/RespondSuggestionUI.h"

#include "kit/ui/UICanvasStateMachine.h"
#include "ui/Backstage.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/suggestion/SelectSuggestionCardsUI.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(RespondSuggestionUI);

void RespondSuggestionUI::Describe(Fields<RespondSuggestionUI>& fields) {
    fields.Add("m_CardRow", &RespondSuggestionUI::m_CardRow).Required();
    fields.Add("m_TimeToWaitForExit", &RespondSuggestionUI::m_TimeToWaitForExit);
}

void RespondSuggestionUI::Show(const CardPtr& room, const CardPtr& character, const CardPtr& weapon, int playerId,
                               bool interactable) {
    // Takes down a former question first, so that its listeners and clickable cards do not linger
    // beside the new ones.
    Hide();
    m_CardIds.clear();
    for (const CardPtr& card : {room, character, weapon})
        if (card)
            m_CardIds.push_back(card->m_Id);

    const bool canHelp = !m_CardIds.empty();
    m_bWaiting = interactable && !canHelp;
    m_WaitingTime = 0;
    if (m_bWaiting) {
        Self().SetActive(true);
        Self().Get<KVB::UI::UICanvasStateMachine>()->SetState("HumanPlayer");
    } else if (interactable) {
        OfferCards();
    }

    if (interactable)
        LocalPanel().OnPlayerSuggesting(canHelp);
    Opponents().OnPlayerSuggesting(playerId, canHelp);
    Bus().RegisterListener("OnSubmitSuggestionResponse", {this, &RespondSuggestionUI::OnSubmitSuggestionResponse});
}

void RespondSuggestionUI::OfferCards() {
    m_IsOffering = true;
    // Must be read before ShowHand, because RestoreHand closes the hand only if it was closed at
    // this point.
    m_HandShown = CardTable().IsHandShown();
    if (!m_HandShown)
        CardTable().ShowHand();
    CardTable().SetClickableCards(m_CardIds);
    m_CardRow->SetRaised(true);
    Bus().RegisterListener("OnCardClicked", {this, &RespondSuggestionUI::OnCardClicked});
    InfoPopUp().Push(InfoPopUpOneLiner::AppearAnimationType::Appear, "$i2.InfoPopUp/YouCanHelp$",
                     InfoPopUpOneLiner::Location::Bottom);
}

void RespondSuggestionUI::WithdrawCards() {
    // Lets the withdrawal run once per offer: a Hide that follows a card click pops no second
    // message.
    if (!std::exchange(m_IsOffering, false))
        return;
    Bus().UnregisterListener("OnCardClicked", {this, &RespondSuggestionUI::OnCardClicked});
    InfoPopUp().Pop();
    CardTable().ResetClickableCards();
    m_CardRow->SetRaised(false);
}

void RespondSuggestionUI::Hide() {
    if (m_IsOffering) {
        WithdrawCards();
        RestoreHand();
    }
    Bus().UnregisterListener("OnSubmitSuggestionResponse", {this, &RespondSuggestionUI::OnSubmitSuggestionResponse});
    Self().SetActive(false);
}

void RespondSuggestionUI::OnFrame() {
    // With the default of 0.5 and frames of 0.2 seconds, the sums are 0.2, 0.4 and 0.6, so the
    // answer goes out on the third frame.
    if (m_bWaiting && (m_WaitingTime += Time::Delta()) > m_TimeToWaitForExit)
        OnSubmitSuggestionResponse();
}

void RespondSuggestionUI::OnCardClicked(const Payload& cardId) {
    // Withdrawing first removes the click listener, so a second click cannot send another answer.
    WithdrawCards();
    CardTable().ShowLocalHandCardToSecondaryPlayer(std::any_cast<int>(cardId), CurrentPlayerId());
    Bus().SendEvent("RespondToSuggestionCard", cardId);
    RestoreHand();
}

void RespondSuggestionUI::RestoreHand() const {
    if (!m_HandShown)
        CardTable().HideHand();
}

void RespondSuggestionUI::OnSubmitSuggestionResponse() {
    // The timer and the bus event both lead here; whichever comes second finds the flag cleared
    // and sends nothing.
    if (!std::exchange(m_bWaiting, false))
        return;
    Bus().SendEvent("RespondToSuggestionCard", kNoCard);
    LocalPanel().OnEndPlayerSuggesting();
}

} // namespace KVB::Dravik
