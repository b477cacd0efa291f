#include "game/actions/computer/AISuggestionActions.h"

#include "game/GameController.h"
#include "game/actions/Staging.h"

namespace KVB::Dravik::Actions {

using namespace Rules;
using namespace Staging;

void AISelectSuggestionAction::OnStart(const ActionInstruction& /*data*/) {}

void AISelectSuggestionAction::OnActionRequestGranted(const ActionMove& move) {
    const auto& suggestion = std::get<SelectSuggestionMove>(move);
    SummonSuspect(suggestion);
}

void AISelectSuggestionAction::OnStop() {}

void AIRespondSuggestionAction::OnStart(const ActionInstruction& data) {
    const auto& asked = std::get<RespondSuggestionInstruction>(data);
    ShowAnswerScreen(asked, PlayerId(), false);
}

void AIRespondSuggestionAction::OnStop() {
    HideAnswerScreen();
}

void AIRevealSuggestedCardAction::OnStart(const ActionInstruction& data) {
    m_Instructions = std::get<RevealSuggestedCardInstructions>(data);
    PrepareCardReveal(m_Instructions, {this, [this] { m_OnContinue = true; }});
}

void AIRevealSuggestedCardAction::OnActionRequestGranted(const ActionMove& /*move*/) {
    ShowCardReveal(m_Instructions, false);
}

void AIRevealSuggestedCardAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    ShowCardRevealPrevented();
}

void AIRevealSuggestedCardAction::OnStop() {
    EndCardReveal();
}

} // namespace KVB::Dravik::Actions
