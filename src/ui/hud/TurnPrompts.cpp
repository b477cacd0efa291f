/*
 * Shows the prompts of a turn: the banner that names whose turn it is, the button that ends it and
 * the notice that a pawn cannot move. Show and Hide of the banner only set a canvas state and an
 * animator flag; the animation then moves two progress values, which OnFrame copies into the alpha
 * of the texts and the background. The end-of-turn button passes its press on through a signal.
 */
#include "ui/hud/TurnPrompts.h"

#include "board/BoardController.h"
#include "board/dice/DiceController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "game/PhaseTimer.h"
#include "kit/ui/UICanvasStateMachine.h"
#include "online/analytics/PlatformAnalytics.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"
#include "ui/room/SuggestionBackgroundScript.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {

using namespace Backstage;

namespace UI {

REGISTER_TYPE(CurrentPlayerTurnUI);

void CurrentPlayerTurnUI::Describe(Fields<CurrentPlayerTurnUI>& fields) {
    using Banner = CurrentPlayerTurnUI;
    fields.Add("m_UIStateLocalPlayer", &Banner::m_UIStateLocalPlayer).Required();
    fields.Add("m_UIStateOtherPlayer", &Banner::m_UIStateOtherPlayer).Required();
    fields.Add("AnimatedTextProgress", &Banner::AnimatedTextProgress);
    fields.Add("AnimatedBackgroundProgress", &Banner::AnimatedBackgroundProgress);
    fields.Add("m_MainColour", &Banner::m_MainColour);
    // Required, since OnFrame writes to it without a test; m_Advice may stay unset and is tested
    // there.
    fields.Add("m_Background", &Banner::m_Background).Required();
    fields.Add("m_Advice", &Banner::m_Advice);
    fields.Add("m_AffectedTextComponents", &Banner::m_AffectedTextComponents);
    fields.Add("m_SuggestionBackground", &Banner::m_SuggestionBackground);
    fields.Add("m_SuggestionSceneBackground", &Banner::m_SuggestionSceneBackground);
}

void CurrentPlayerTurnUI::OnCreated() {
    m_UIAnimation = Self().Get<Animator>();
    m_UIStateMachine = Self().Get<KVB::UI::UICanvasStateMachine>();
}

void CurrentPlayerTurnUI::OnFrame() {
    for (const Ref<Graphic>& graphic : m_AffectedTextComponents) {
        // An empty entry is reported on every frame until it is filled or removed, but the
        // remaining texts still fade.
        if (graphic)
            graphic->tint.a = Clamp01(AnimatedTextProgress);
        else
            Log::Error("[CurrentPlayerTurnUI] {} lists a text that does not exist.", Self().Name());
    }
    // The clamp keeps a curve that overshoots within range: 1.1 counts as 1.
    m_Background->color.a = Clamp01(AnimatedBackgroundProgress);
    // The notebook covers the dice, and the banner with them.
    if (m_Advice && AnimatedBackgroundProgress > 0)
        m_Advice->SetActive(MainController::InGameBoardController()->Dice()->IsPrepared() && !Notebook().IsOpen());
}

void CurrentPlayerTurnUI::Show(bool isLocal) {
    // The state is chosen first, so that the banner does not appear with the other player's look.
    m_UIStateMachine->SetState(isLocal ? m_UIStateLocalPlayer : m_UIStateOtherPlayer);
    m_UIAnimation->SetBool("IsVisible", true);
}

void CurrentPlayerTurnUI::Hide() {
    // The object stays active, so OnFrame can carry the animation's fade to its end.
    m_UIAnimation->SetBool("IsVisible", false);
}

void CurrentPlayerTurnUI::HideRoom() {
    m_SuggestionBackground->SetActive(false);
    if (m_SuggestionSceneBackground->IsLive())
        m_SuggestionSceneBackground->RewindCamera();
    // Comes after the rewind. The next activation runs the scene's OnEnabled, which clears its
    // room and cards.
    m_SuggestionSceneBackground->Self().SetActive(false);
}

} // namespace UI

REGISTER_TYPE(EndTurnUI);

void EndTurnUI::Describe(Fields<EndTurnUI>& fields) {
    fields.Operation("OnEndTurnPressed", &EndTurnUI::OnEndTurnPressed);
}

void EndTurnUI::OnEndTurnPressed() {
    PlaySound("UI_Confirm");
    // The timer hears of the press before the listeners of m_OnEndTurn can move the match on.
    // Nothing here disables the button, so a second press raises both again.
    Bus().SendEvent(PhaseTimer::kEvent, PlatformAnalytics::Parameter::ActionPhaseEndTurn);
    m_OnEndTurn();
}

REGISTER_TYPE(MovementBlockedUI);

void MovementBlockedUI::Show(bool isLocal) {
    Self().SetActive(true);
    Self().Get<KVB::UI::UICanvasStateMachine>()->SetState(isLocal ? "LocalIsBlocked" : "AiIsBlocked");
}

} // namespace KVB::Dravik
