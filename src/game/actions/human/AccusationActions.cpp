/*
 * Takes a human player through an accusation: the button, the choice of cards and the opening of
 * the envelope, plus a variant driven by a key. The screens answer through events on the bus,
 * which the actions listen for from OnStart and turn into action requests. The screens are put up
 * in OnStart and taken down in OnStop.
 */
#include "game/actions/human/AccusationActions.h"

#include "engine/scene/Input.h"
#include "game/actions/Staging.h"
#include "shell/audio/AudioController.h"
#include "ui/accusation/SelectAccusationUI.h"

namespace KVB::Dravik::Actions {

using namespace Rules;
using namespace Staging;

void InitiateAccusationAction::OnStart(const ActionInstruction& /*data*/) {
    m_UI = MainController::UI()->FindCanvas("InitiateAccusationUI");
    Bus().RegisterListener("OnInitiateAccusation", {this, &InitiateAccusationAction::OnInitiateAccusation});
    Bus().RegisterListener("OnBoosterCancelled", {this, &InitiateAccusationAction::ShowCanvas});
    Bus().RegisterListener("BoosterCardShieldClicked", {this, &InitiateAccusationAction::OnBoosterActive});
    Bus().RegisterListener("BoosterActive", {this, &InitiateAccusationAction::OnBoosterActive});
    // Has to be set before ShowCanvas, which does nothing while the flag is false.
    m_AccusationShowing = true;
    ShowCanvas();
    Bus().SendEvent("ToggleAccusationUI", true);
}

// Only records the press. OnWaitForInteraction sends the request, so a press is acted on in the
// phase in which the action waits for the player.
void InitiateAccusationAction::OnInitiateAccusation() {
    MainController::SFX()->PlaySFX("Accusation_Start");
    StopPhaseTimer(PlatformAnalytics::Parameter::ActionPhaseEndTurn);
    m_IsPressed = true;
}

void InitiateAccusationAction::OnBoosterActive(const Payload& isActive) {
    // The pointer form of any_cast gives null when the payload holds something other than a bool,
    // and such an event is ignored. True hides the button and false brings it back.
    if (const bool* flag = std::any_cast<bool>(&isActive))
        *flag ? HideCanvas() : ShowCanvas();
}

// Also runs when a booster is cancelled or no longer active. The flag keeps such an event from
// bringing the button back after OnStop. Each successful pass starts the phase timer again.
void InitiateAccusationAction::ShowCanvas() {
    if (!m_UI || !m_AccusationShowing)
        return;
    StartPhaseTimer();
    m_UI->Show(true);
}

void InitiateAccusationAction::HideCanvas() {
    if (m_UI)
        m_UI->Hide();
}

void InitiateAccusationAction::OnWaitForInteraction() {
    // The exchange clears the press as it is read, so one press makes one request and a denied
    // player has to press again.
    if (std::exchange(m_IsPressed, false))
        RequestAction();
}

void InitiateAccusationAction::OnActionRequestGranted(const ActionMove& /*move*/) {
    Log::Info("[InitiateAccusationAction] Performing accusation!");
}

void InitiateAccusationAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Error("[InitiateAccusationAction] Your accusation is blocked!");
}

void InitiateAccusationAction::OnStop() {
    // Cleared before hiding, so that ShowCanvas refuses from here on.
    m_AccusationShowing = false;
    HideCanvas();
    Bus().SendEvent("ToggleAccusationUI", false);
}

void SelectAccusationCardsAction::OnStart(const ActionInstruction& data) {
    m_UI = FindScreen<SelectAccusationUI>();
    if (m_UI)
        m_UI->Show(std::get<SelectAccusationCardsInstruction>(data), true);
    Bus().RegisterListener("OnSubmitAccusationMove", {this, &SelectAccusationCardsAction::OnSubmitAccusationMove});
    StartPhaseTimer();
}

// The payload must hold exactly a SelectAccusationMove, since this form of any_cast throws on
// another type.
void SelectAccusationCardsAction::OnSubmitAccusationMove(const Payload& move) {
    RequestAction(std::any_cast<SelectAccusationMove>(move));
}

void SelectAccusationCardsAction::OnStop() {
    if (m_UI)
        m_UI->Hide();
}

void RevealAccusationAction::OnStart(const ActionInstruction& data) {
    const auto& accusation = std::get<RevealAccusationInstruction>(data);
    ShowEnvelopeReveal(accusation, true);
    // The request waits until the reveal screen reports that it has finished, while the end of the
    // game is reported right away in OnStart.
    Bus().RegisterListener("FinishedRevealAccusation", {this, [this] { RequestAction(); }});
    ReportEndOfGame(accusation, true);
}

void RevealAccusationAction::OnStop() {
    HideEnvelopeReveal();
}

void AccuseAction::OnStart(const ActionInstruction& /*data*/) {
    Log::Info("[Accuse] OnStart!");
    Log::Warning("[Accuse] Player {}, please press 'A' to (A)ccuse", PlayerId());
}

void AccuseAction::OnWaitForInteraction() {
    if (!Input::WasKeyPressed('a'))
        return;
    Log::Info("[Accuse] Request Action.");
    // The accusation is a fixed text, sent as a string. OnActionRequestGranted reads the move back
    // as a string too, so the two types must match.
    RequestAction(std::string("[Vantrel] in the [Map Room] with the [Letter Opener]"));
}

void AccuseAction::OnActionRequestGranted(const ActionMove& move) {
    Log::Info("[Accuse] You accuse [{}]!", std::get<std::string>(move));
    // IsActionPerformed compares the clock with this deadline: granted at time 10, the action is
    // over from 12 on.
    m_TimeToAccuse = Time::Now() + 2;
}

void AccuseAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    Log::Info("[Accuse] You cannot accuse right now!");
}

void AccuseAction::OnRequestCancel() {
    Log::Info("[Accuse] You don't accuse right now. You decided to perform another action!");
    CancelAction();
}

void AccuseAction::OnStop() {
    Log::Info("[Accuse] OnStop!");
}

} // namespace KVB::Dravik::Actions
