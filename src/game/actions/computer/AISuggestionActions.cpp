/*
 * Presents a computer's suggestion, the answer to it and the reveal of a card, and passes what a
 * watching human may learn to the notebook. OnStart opens or prepares a screen from the
 * instruction, the verdict fills it, and OnStop closes it.
 */
#include "game/actions/computer/AISuggestionActions.h"

#include "game/GameController.h"
#include "game/actions/Staging.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/SelectSuggestionUI.h"

namespace KVB::Dravik::Actions {

using namespace Rules;
using namespace Staging;

void AISelectSuggestionAction::OnStart(const ActionInstruction& data) {
    m_UI = FindScreen<SelectSuggestionUI>();
    if (!m_UI)
        return;
    m_UI->Show(std::get<SelectSuggestionInstruction>(data), false);
    m_UI->SetState("AISuggestion");
}

void AISelectSuggestionAction::OnActionRequestGranted(const ActionMove& move) {
    const auto& suggestion = std::get<SelectSuggestionMove>(move);
    // Done before the screen check, because the pawn must move even where there is no selection
    // screen.
    SummonSuspect(suggestion);
    if (!m_UI)
        return;
    m_UI->SetMove(suggestion);
    m_UI->SetState("RequestPending");
}

void AISelectSuggestionAction::OnStop() {
    if (m_UI)
        m_UI->Hide();
}

void AIRespondSuggestionAction::OnStart(const ActionInstruction& data) {
    const auto& asked = std::get<RespondSuggestionInstruction>(data);
    // A player who holds one of the cards adds nothing to the notebook yet. One who holds none
    // gives three entries, each saying that this player lacks the card.
    if (ShowAnswerScreen(asked, PlayerId(), false))
        return;
    const auto notebook = MainController::GameController()->zareSheetController();
    for (const int cardId : {asked.roomId, asked.weaponId, asked.suspectId})
        notebook->OnGameInformationAdded(PlayerId(), GameData().GetAsInt("CurrentPlayerId"), cardId, false);
}

void AIRespondSuggestionAction::OnStop() {
    HideAnswerScreen();
}

void AIRevealSuggestedCardAction::OnStart(const ActionInstruction& data) {
    // Kept as a member because the grant delivers only the move, while the screen needs the
    // instruction.
    m_Instructions = std::get<RevealSuggestedCardInstructions>(data);
    PrepareCardReveal(m_Instructions, {this, [this] { m_OnContinue = true; }});
}

void AIRevealSuggestedCardAction::OnActionRequestGranted(const ActionMove& /*move*/) {
    ShowCardReveal(m_Instructions, false);
    // Bound by position, so the names must follow the order in which the struct declares its
    // members.
    const auto [room, suspect, weapon, shown] = m_Instructions;
    // A negative id means that no card was shown, so there is no holder to look up or note.
    if (shown < 0)
        return;
    const int holder = GameData().GetPlayerIdHoldingCard(shown);
    const int suggester = GameData().GetAsInt("CurrentPlayerId");
    const auto notebook = MainController::GameController()->zareSheetController();
    notebook->OnGameInformationAdded(holder, suggester, shown, true);
    notebook->CardsBeingShown(holder, suggester, suspect, weapon, room);
}

void AIRevealSuggestedCardAction::OnActionRequestDenied(const ActionMove& /*move*/) {
    ShowCardRevealPrevented();
}

void AIRevealSuggestedCardAction::OnStop() {
    EndCardReveal();
}

} // namespace KVB::Dravik::Actions
