/*
 * Shows a computer's accusation, first the chosen cards and then the envelope. The selection
 * screen is looked up once at the start and may be absent; the action then still runs its pause
 * and ends.
 */
#include "game/actions/computer/AIAccusationActions.h"

#include "game/actions/Staging.h"
#include "ui/accusation/SelectAccusationUI.h"

namespace KVB::Dravik::Actions {

using namespace Rules;
using namespace Staging;

void AISelectAccusationAction::OnStart(const ActionInstruction& data) {
    m_UI = FindScreen<SelectAccusationUI>();
    if (m_UI)
        m_UI->Show(std::get<SelectAccusationCardsInstruction>(data), false);
}

void AISelectAccusationAction::OnActionRequestGranted(const ActionMove& move) {
    if (m_UI)
        m_UI->SetMove(std::get<SelectAccusationMove>(move));
}

void AISelectAccusationAction::OnUpdate() {
    if (m_UI && m_UI->IsBusy())
        return;
    // The pause begins only when the screen is no longer busy. At zero length, as without a human,
    // the first step already ends it.
    m_DisplayAISelection.Step();
    m_Done = m_DisplayAISelection.IsOver();
}

void AISelectAccusationAction::OnStop() {
    if (m_UI)
        m_UI->Hide();
}

void AIRevealAccusationAction::OnStart(const ActionInstruction& data) {
    const auto& accusation = std::get<RevealAccusationInstruction>(data);
    ShowEnvelopeReveal(accusation, false);
    // Registered with this action as owner, so the captured pointer is not used after the action
    // is gone.
    Bus().RegisterListener("FinishedRevealAccusation", {this, [this] { m_Done = true; }});
    if (AI::Config::IsPureAI)
        MainController::SwitchScene(MainController::kFrontEndScene);
    // Reported whether or not the scene is being switched.
    ReportEndOfGame(accusation, false);
}

void AIRevealAccusationAction::OnStop() {
    HideEnvelopeReveal();
}

} // namespace KVB::Dravik::Actions
