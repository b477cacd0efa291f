#include "game/actions/computer/AIAccusationActions.h"

#include "game/actions/Staging.h"

namespace KVB::Dravik::Actions {

using namespace Rules;
using namespace Staging;

void AISelectAccusationAction::OnStart(const ActionInstruction& /*data*/) {}

void AISelectAccusationAction::OnActionRequestGranted(const ActionMove& /*move*/) {}

void AISelectAccusationAction::OnUpdate() {
    m_DisplayAISelection.Step();
    m_Done = m_DisplayAISelection.IsOver();
}

void AISelectAccusationAction::OnStop() {}

void AIRevealAccusationAction::OnStart(const ActionInstruction& data) {
    const auto& accusation = std::get<RevealAccusationInstruction>(data);
    ShowEnvelopeReveal(accusation, false);
    Bus().RegisterListener("FinishedRevealAccusation", {this, [this] { m_Done = true; }});
    if (AI::Config::IsPureAI)
        MainController::SwitchScene(MainController::kFrontEndScene);
    ReportEndOfGame(accusation, false);
}

void AIRevealAccusationAction::OnStop() {
    HideEnvelopeReveal();
}

} // namespace KVB::Dravik::Actions
