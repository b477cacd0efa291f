/*
 * Lays out three cards, one per category, and reminds the player which to choose next. Calls that
 * name a category turn it into an index of m_Buttons and hand the work to the CardToSelectUI below
 * that button. One card at a time can glow; m_ButtonToNotify records which, and OnFrame repeats
 * its nudge at random intervals until the notification is disabled. A second component hides its
 * object when a booster becomes active during an accusation.
 */
#include "ui/suggestion/SelectSuggestionCardsUI.h"

#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "ui/Backstage.h"
#include "ui/suggestion/CardToSelectUI.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(SelectSuggestionCardsUI);
REGISTER_TYPE(SuggestionCardsUI);

void SelectSuggestionCardsUI::CardButton::Describe(Fields<CardButton>& fields) {
    fields.Add("mainAnchor", &CardButton::mainAnchor).Required();
    fields.Add("localPlayerCardBack", &CardButton::localPlayerCardBack).Required();
}

CardToSelectUI& SelectSuggestionCardsUI::CardButton::Card() const {
    // Searched anew on each call and dereferenced unchecked, so each anchor needs a CardToSelectUI
    // beneath it.
    return *mainAnchor->Self().FindInChildren<CardToSelectUI>(Search::All);
}

void SelectSuggestionCardsUI::Describe(Fields<SelectSuggestionCardsUI>& fields) {
    using Row = SelectSuggestionCardsUI;
    fields.Add("m_Buttons", &Row::m_Buttons).Required();
    fields.Add("m_Lift", &Row::m_Lift).Required();
    fields.Add("m_DisabledCardColorStateLocalPlayer", &Row::m_DisabledCardColorStateLocalPlayer);
    fields.Add("m_DisabledCardColorStateOtherPlayer", &Row::m_DisabledCardColorStateOtherPlayer);
    fields.Add("m_MinTimeToNotify", &Row::m_MinTimeToNotify);
    fields.Add("m_MaxTimeToNotify", &Row::m_MaxTimeToNotify);
}

void SelectSuggestionCardsUI::RestoreCardBackgrounds(bool isLocalPlayer) {
    DisableNotification();
    for (const CardButton& button : m_Buttons) {
        // The local player's backs are sprites set for each button, while the other players share
        // one back that is looked up by its term.
        if (isLocalPlayer)
            button.Card().SetCard(button.localPlayerCardBack);
        else
            button.Card().SetCard("Cards/DravikCardBack");
        button.Card().Self().Find("Back/Label")->SetActive(isLocalPlayer);
        button.mainAnchor->SetDisabledTint(isLocalPlayer ? m_DisabledCardColorStateLocalPlayer
                                                         : m_DisabledCardColorStateOtherPlayer);
    }
}

void SelectSuggestionCardsUI::SetCard(DravikCardCategory category, CardPtr card) {
    m_Buttons[IndexOf(category)].Card().SetCard(std::move(card));
}

void SelectSuggestionCardsUI::FlipCard(DravikCardCategory category, CardPtr card) {
    m_Buttons[IndexOf(category)].Card().FlipCardTo(std::move(card));
}

void SelectSuggestionCardsUI::EnableButton(DravikCardCategory category, bool enabled) {
    m_Buttons[IndexOf(category)].mainAnchor->SetInteractable(enabled);
}

void SelectSuggestionCardsUI::SetRaised(bool isRaised) {
    m_Lift->SetBool("Raised", isRaised);
}

void SelectSuggestionCardsUI::SetNotificationOnButton(DravikCardCategory category, bool instant) {
    // Must come before the assignment below, since m_ButtonToNotify is the only record of which
    // card glows.
    DisableNotification();
    m_ButtonToNotify = category;
    m_Buttons[IndexOf(category)].Card().Self().Find("Glow")->SetActive(true);
    // A time of now is already due, so the next OnFrame nudges at once. Otherwise the first nudge
    // also waits for the random interval.
    if (instant)
        m_NextTimeToNotify = Time::Now();
    else
        ScheduleNotification();
}

void SelectSuggestionCardsUI::DisableNotification() {
    // Takes the old value and clears the member in one step, so a call with nothing lit does
    // nothing.
    if (const auto category = std::exchange(m_ButtonToNotify, std::nullopt))
        m_Buttons[IndexOf(*category)].Card().Self().Find("Glow")->SetActive(false);
}

void SelectSuggestionCardsUI::ScheduleNotification() {
    // With the defaults of 5 and 15, a nudge at time 100 is followed by one between 105 and 115.
    m_NextTimeToNotify = Time::Now() + m_Chance.Range(m_MinTimeToNotify, m_MaxTimeToNotify);
}

void SelectSuggestionCardsUI::OnFrame() {
    if (!m_ButtonToNotify || Time::Now() < m_NextTimeToNotify)
        return;
    m_Buttons[IndexOf(*m_ButtonToNotify)].Card().Self().Get<Animator>()->SetTrigger("Notify");
    ScheduleNotification();
}

void SuggestionCardsUI::OnFirstFrame() {
    Bus().RegisterListener("ToggleAccusationUI", {this, &SuggestionCardsUI::OnToggleAccusationUI});
    // A cancelled booster shows the object whatever m_AccusationUIActive says.
    Bus().RegisterListener("OnBoosterCancelled", {this, [this] { Self().SetActive(true); }});
    Bus().RegisterListener("BoosterCardShieldClicked", {this, &SuggestionCardsUI::OnBoosterActive});
    Bus().RegisterListener("BoosterActive", {this, &SuggestionCardsUI::OnBoosterActive});
}

void SuggestionCardsUI::OnToggleAccusationUI(const Payload& isShown) {
    m_AccusationUIActive = std::any_cast<bool>(isShown);
}

void SuggestionCardsUI::OnBoosterActive(const Payload& isActive) {
    // A payload without a flag changes nothing. The object is hidden only if the flag is true
    // while the accusation screen is open; true without that screen, or false, shows it.
    if (const std::optional<bool> flag = FlagOf(isActive))
        Self().SetActive(!(*flag && m_AccusationUIActive));
}

} // namespace KVB::Dravik
