/*
 * Leads a suggestion from the first view of the room to the submitted move. Show prepares the room
 * and the cards and starts a state machine that OnFrame advances by time: a wait, an intro and, if
 * SetMove has delivered a move, the suspect and then the weapon. The local player's choices run
 * through the base class CardChoiceUI, and OnSuggestButtonPressed sends them after a delay. An
 * active booster hides the row and the button, and its end restores what was hidden.
 */
#include "ui/suggestion/SelectSuggestionUI.h"

#include "engine/animation/Animator.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/WeaponController.h"
#include "game/boosters/Booster.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"
#include "ui/room/SuggestionBackgroundScript.h"
#include "ui/suggestion/SelectSuggestMainPanel.h"
#include "ui/suggestion/SelectSuggestionCardsUI.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {

using namespace Backstage;
using enum DravikCardCategory;

REGISTER_TYPE(SelectSuggestionUI);

void SelectSuggestionUI::Describe(Fields<SelectSuggestionUI>& fields) {
    fields.Inherit<CardChoiceUI>();
    fields.Add("m_UIStates", &SelectSuggestionUI::m_UIStates).Required();
    fields.Add("m_IntroWaitTime", &SelectSuggestionUI::m_IntroWaitTime);
    fields.Add("m_timeInSuspectState", &SelectSuggestionUI::m_timeInSuspectState);
    fields.Add("m_timeInWeaponState", &SelectSuggestionUI::m_timeInWeaponState);
    fields.Add("m_DelayedResponseTime", &SelectSuggestionUI::m_DelayedResponseTime);
    fields.Operation("OnSuggestButtonPressed", &SelectSuggestionUI::OnSuggestButtonPressed);
}

void SelectSuggestionUI::OnCreated() {
    CardChoiceUI::OnCreated();
    Bus().RegisterListener("BoosterActive", {this, &SelectSuggestionUI::OnBoosterActive});
}

void SelectSuggestionUI::Show(const Rules::SelectSuggestionInstruction& instructions, bool isLocalPlayer) {
    m_bAnyRoomAllowed = instructions.IsAnyRoomAllowed;
    // Cleared so that neither the move nor the hidden button of a former suggestion carries over
    // into this one.
    m_bSetupAISuggestion = m_bSuggestionButtonActive = false;
    // Only a request: OnFrame shows the pointing hand once no lesson is busy, so it does not
    // compete with the banner.
    m_RequestFTUEHand = isLocalPlayer && IsLocalPlayersTurn();
    if (m_RequestFTUEHand)
        Lessons().ShowBanner("Suggestions");

    BeginChoice(isLocalPlayer);
    m_CardButtonsPanel->Self().SetActive(true);
    m_BackgroundScript->AllowDeadBody(true);
    // A fixed room is laid out at once. If any room is allowed, or the id yields no card, the
    // room's place stays open.
    if (const CardPtr room = TheCards().GetMetaDataForId(instructions.RoomId); room && !m_bAnyRoomAllowed) {
        m_BackgroundScript->LoadRoomClips(room->m_Id);
        SetCard(room);
    }
    m_BackgroundScript->SetCurrentRoom(instructions.RoomId);
    m_BackgroundScript->SceneAnimator().SetBool("Accusation", false);
    m_BackgroundScript->SceneAnimator().SetBool("SuggestionIntroHold", true);

    if (isLocalPlayer)
        OfferNextChoice();
    else
        m_MainPanel->SetPrompt("Game/PlayerXMakesASuggestion");
    Enter(choreographState::eWait);
}

void SelectSuggestionUI::Hide() {
    EndChoice();
    Self().SetActive(false);
}

// Puts up the room card at once but keeps the suspect and the weapon for OnFrame to replay. The
// intro step reads m_bSetupAISuggestion once, so the move has to arrive before that step for the
// replay to run.
void SelectSuggestionUI::SetMove(const Rules::SelectSuggestionMove& move) {
    m_AISuspectId = move.suspectId;
    m_AIWeaponId = move.weaponId;
    m_bSetupAISuggestion = true;
    SetCard(TheCards().GetMetaDataForId(move.roomId));
    MainController::Weapons()->MoveWeaponToRoom(move.weaponId, move.roomId);
    UpdateBanner();
}

void SelectSuggestionUI::Enter(choreographState state) {
    m_choreographState = state;
    // Restarted with each state, so the time limits count from the start of their own state.
    m_choreographTime = 0;
}

void SelectSuggestionUI::OnFrame() {
    if (m_RequestFTUEHand && !Lessons().IsBusy()) {
        m_RequestFTUEHand = false;
        PointingHands().ShowFTUEHand("FH_Suggest");
    }

    using enum choreographState;
    m_choreographTime += Time::Delta();
    // At most one step is taken per frame. With times of 1, 2 and 2 seconds for the wait, the
    // suspect and the weapon, the suspect's card is replayed shortly after 3 seconds and the
    // weapon's shortly after 5.
    if (m_choreographState == eWait && m_choreographTime > m_IntroWaitTime) {
        Enter(eIntro);
    } else if (m_choreographState == eIntro) {
        m_BackgroundScript->SceneAnimator().SetBool("SuggestionIntro", true);
        // Without a delivered move there is nothing to replay, so the sequence ends here and the
        // choice is left to the player.
        Enter(m_bSetupAISuggestion ? eShowSuspect : eIdle);
        if (m_IsLocalPlayer)
            CheckPeekHint();
    } else if (m_choreographState == eShowSuspect && m_choreographTime > m_timeInSuspectState) {
        Enter(eShowWeapon);
        ReplayCard(m_AISuspectId);
    } else if (m_choreographState == eShowWeapon && m_choreographTime > m_timeInWeaponState) {
        Enter(eIdle);
        ReplayCard(m_AIWeaponId);
    }
}

void SelectSuggestionUI::CheckPeekHint() {
    // With four players, turns 0 to 3 count as the first round.
    const bool isFirstRound = GameData().GetAsInt("Turn") < GameData().GetNumberOfPlayers();
    // A peek already played in this turn leaves the lesson for a later suggestion, when the card it gives can be tried.
    if (m_DisplayHintPeek || isFirstRound || GameController::GamesPlayed() < 1 ||
        Lessons().HintFTUEPlayed("BoosterPeekIntroInstructions", "ACHIEVEMENT_FTUE_HINT_PEEK") ||
        !FTUEController::CanPlayHintCard(kPeekBoosterId, true))
        return;
    // Keeps later suggestions from sending the event again. The lesson itself comes on the reveal
    // screen, which listens for this event and acts when Continue is pressed.
    m_DisplayHintPeek = true;
    Bus().SendEvent("FTUEHintPeekTriggerAfterTurn");
}

bool SelectSuggestionUI::CanChoose(DravikCardCategory category) const {
    // Narrows the base rule: the room can be chosen only if the instruction allows any room.
    return CardChoiceUI::CanChoose(category) && (category != Room || m_bAnyRoomAllowed);
}

void SelectSuggestionUI::OnCardChosen(const DravikCardMetaData& card) {
    if (card.m_Type == Weapon)
        m_BackgroundScript->SceneAnimator().SetBool("SuggestionWeaponZoomIn", true);
}

void SelectSuggestionUI::OnSuggestButtonPressed() {
    StartRoutine(Submit());
}

Routine SelectSuggestionUI::Submit() {
    PlaySound("UI_Confirm");
    // A list opened during the wait would leave the room blurred and the row hidden for the answers.
    EndChoice();
    co_await Seconds(m_DelayedResponseTime);

    // The ids are read after EndChoice and the wait, so the choice has to outlast both.
    const Rules::SelectSuggestionMove move{ChosenId(Room), ChosenId(Character), ChosenId(Weapon)};
    // The weapon is moved before the event goes out, so listeners find it already in the room.
    MainController::Weapons()->MoveWeaponToRoom(move.weaponId, move.roomId);
    Bus().SendEvent("OnSubmitSuggestionMove", move);
}

void SelectSuggestionUI::OnBoosterActive(const Payload& isActive) {
    Object& row = m_CardButtonsPanel->Self();
    if (FlagOf(isActive).value_or(false)) {
        // Added to the flag rather than assigned: a second active event finds the row already
        // hidden, and a plain assignment would then forget to bring it back. The button's flag
        // works the same way.
        m_IsCardsButtonPanelActive |= row.IsActiveSelf();
        m_bSuggestionButtonActive |= m_MainPanel->IsActive();
        row.SetActive(false);
        m_MainPanel->DisableButton();
        return;
    }
    // The flag is cleared in either case, but the row returns only while the background is active.
    // A booster that ends after the room has closed therefore does not bring the row back.
    if (std::exchange(m_IsCardsButtonPanelActive, false) && m_BackgroundScript->Self().IsActive())
        row.SetActive(true);
    // Restores the button only if a booster took it away, so an inactive event alone never offers
    // it.
    if (std::exchange(m_bSuggestionButtonActive, false))
        m_MainPanel->EnableButton();
}

} // namespace KVB::Dravik
