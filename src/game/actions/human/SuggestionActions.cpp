/*
 * Runs the human side of a suggestion: starting one, naming its cards, answering one and seeing
 * the answer. Each action puts up its screen in OnStart, or prepares it there, and takes it down
 * in OnStop. In between, events or callbacks from the screens either lead to a request or set a
 * flag that is read later.
 */
#include "game/actions/human/SuggestionActions.h"

#include "game/actions/Staging.h"
#include "ui/suggestion/SelectSuggestionUI.h"

namespace KVB::Dravik::Actions {

using namespace Rules;
using namespace Staging;

void SuggestionAction::OnStart(const ActionInstruction& /*data*/) {
    m_UI = MainController::UI()->FindCanvas("InitiateSuggestionUI");
    // The event only raises a flag, and the request itself goes out from OnWaitForInteraction.
    Bus().RegisterListener("OnInitiateSuggestion", {this, [this] { m_InitiateSuggestion = true; }});
    if (m_UI)
        m_UI->Show(true);
}

void SuggestionAction::OnWaitForInteraction() {
    if (m_InitiateSuggestion)
        RequestAction();
}

void SuggestionAction::OnActionRequestGranted(const ActionMove& /*move*/) {
    Log::Info("[SuggestionAction] Performing Suggestion!");
}

void SuggestionAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Error("[SuggestionAction] Your suggestion is blocked!");
}

void SuggestionAction::OnStop() {
    if (m_UI)
        m_UI->Hide();
}

void SelectSuggestionAction::OnStart(const ActionInstruction& data) {
    m_UI = FindScreen<SelectSuggestionUI>();
    m_UI->Show(std::get<SelectSuggestionInstruction>(data), true);
    // The screen starts out open for a choice and changes to RequestPending once a request has
    // been accepted.
    m_UI->SetState("WaitForSuggestion");
    StartPhaseTimer();
    Bus().RegisterListener("OnSubmitSuggestionMove", {this, &SelectSuggestionAction::OnSubmitSuggestionMove});
}

void SelectSuggestionAction::OnSubmitSuggestionMove(const Payload& move) {
    StopPhaseTimer(PlatformAnalytics::Parameter::ActionPhaseMakeASuggestion);
    // If RequestAction returns false the screen stays in its present state, so it does not show a
    // request as pending that was never taken up.
    if (RequestAction(std::any_cast<SelectSuggestionMove>(move)))
        m_UI->SetState("RequestPending");
}

void SelectSuggestionAction::OnActionRequestGranted(const ActionMove& move) {
    // The suspect is summoned from the granted move and not at submission, so a denied suggestion
    // moves nobody here.
    SummonSuspect(std::get<SelectSuggestionMove>(move));
}

void SelectSuggestionAction::OnStop() {
    if (m_UI)
        m_UI->Hide();
}

void RespondToSuggestionAction::OnStart(const ActionInstruction& data) {
    ShowAnswerScreen(std::get<RespondSuggestionInstruction>(data), PlayerId(), true);
    Bus().RegisterListener("RespondToSuggestionCard", {this, &RespondToSuggestionAction::OnRespondToSuggestionCard});
    StartPhaseTimer();
}

void RespondToSuggestionAction::OnRespondToSuggestionCard(const Payload& cardId) {
    // The payload must hold an int, or any_cast throws. The phase timer stops only when the
    // request is accepted, so it runs on after a refusal.
    if (RequestAction(RespondSuggestionMove::Showing(std::any_cast<int>(cardId))))
        StopPhaseTimer(PlatformAnalytics::Parameter::ActionPhaseRevealACard);
}

void RespondToSuggestionAction::OnStop() {
    HideAnswerScreen();
}

void RevealSuggestedCardAction::OnStart(const ActionInstruction& data) {
    // Kept as a member because the reveal happens later, in OnActionRequestGranted, which needs
    // the same instructions.
    m_Instructions = std::get<RevealSuggestedCardInstructions>(data);
    // The callback sets the flag that IsActionPerformed reports, so closing the window is what
    // ends the action.
    PrepareCardReveal(m_Instructions, {this, [this] { m_CloseWindow = true; }});
}

// The request goes out without any input from the player. Its outcome picks the screen: the card
// on a grant, or the notice that the reveal was prevented on a denial.
void RevealSuggestedCardAction::OnActionRequestGranted(const ActionMove& /*move*/) {
    ShowCardReveal(m_Instructions, true);
}

void RevealSuggestedCardAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    ShowCardRevealPrevented();
}

void RevealSuggestedCardAction::OnStop() {
    EndCardReveal();
}

} // namespace KVB::Dravik::Actions
