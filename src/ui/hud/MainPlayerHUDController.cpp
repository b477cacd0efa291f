/*
 * Runs the local player's panel by reacting to bus events, to changes of CurrentPlayerId and to
 * button presses. Whether the menu is open or expanded is kept as flags in m_MainAnimator rather
 * than in members, so the code reads them back from there before it toggles. A press on the menu
 * button and the calls that toggle the menu from code share OnOpenCloseButtonPressed, which also
 * pauses and resumes the match. The pause dialog and the hand first wait in ComeToRest until the
 * panel is in its Visible state.
 */
#include "ui/hud/MainPlayerHUDController.h"

#include "board/BoardController.h"
#include "board/Room.h"
#include "engine/animation/Animator.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/GameController.h"
#include "game/boosters/Booster.h"
#include "online/DravikAnalytics.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/MainPlayerView.h"
#include "ui/hud/PauseDialogController.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(MainPlayerHUDController);

void MainPlayerHUDController::Describe(Fields<MainPlayerHUDController>& fields) {
    using Panel = MainPlayerHUDController;
    // After the match controller, which restores a saved match.
    fields.Turn(10);
    fields.Add("m_PauseDialogController", &Panel::m_PauseDialogController).Required();
    fields.Add("m_MainPlayerView", &Panel::m_MainPlayerView).Required();
    fields.Add("m_BoosterHUDController", &Panel::m_BoosterHUDController);
    fields.Add("m_CancelAccusationButton", &Panel::m_CancelAccusationButton).Required();
    fields.Add("m_HintCardsText", &Panel::m_HintCardsText).Required();
    fields.Add("m_OpenCloseButton", &Panel::m_OpenCloseButton).Required();
    fields.Add("m_RespondImageNo", &Panel::m_RespondImageNo).Required();
    fields.Add("m_RespondImageYes", &Panel::m_RespondImageYes).Required();
    fields.Add("m_QuestionMark", &Panel::m_QuestionMark).Required();
    fields.Add("m_MainAnimator", &Panel::m_MainAnimator).Required();
    fields.Operation("ToggleBoosterMenu", &Panel::ToggleBoosterMenu);
    fields.Operation("CloseBoosterMenu", &Panel::CloseBoosterMenu);
    fields.Operation("OnInfoButtonPressed", &Panel::OnInfoButtonPressed);
    fields.Operation("OnCancelButtonPressed", &Panel::OnCancelButtonPressed);
    fields.Operation("OnPauseButtonClicked", &Panel::OnPauseButtonClicked);
    fields.Operation("OnPlayerButtonClicked", &Panel::OnPlayerButtonClicked);
}

void MainPlayerHUDController::OnFirstFrame() {
    using Panel = MainPlayerHUDController;
    GameData().Get("CurrentPlayerId").OnValueChanged().Add({this, &Panel::OnPlayerChanged});
    m_QuestionMark->SetActive(false);
    m_CancelAccusationButton->Self().SetActive(false);
    // The panel is on show during the deal, when a hint card has no hands to work on yet.
    m_OpenCloseButton->SetInteractable(false);
    OnEndPlayerSuggesting();
    OnDisplayMainPlayerHud(false);

    Bus().RegisterListener("GameStarted", {this, &Panel::OnGameStarted});
    Bus().RegisterListener("GameContinued", {this, &Panel::OnGameStarted});
    Bus().RegisterListener("OnStartNextTurn", {this, &Panel::OnStartNextTurn});
    Bus().RegisterListener("DisplayHUD", {this, &Panel::OnDisplayMainPlayerHud});
    Bus().RegisterListener("MoveInHUD", {this, &Panel::OnMoveInDownMainPlayerHud});
    Bus().RegisterListener("OnZareSheetOpened", {this, &Panel::OnZareSheetOpened});
    Bus().RegisterListener("OpenBoosterMenu", {this, &Panel::OnOpenBoosterMenu});
    Bus().RegisterListener("BoosterArmed", {this, &Panel::OnBoosterArmed});
    Bus().RegisterListener("BoosterDisarmed", {this, &Panel::OnBoosterDisarmed});
}

void MainPlayerHUDController::OnDisplayMainPlayerHud(const Payload& isVisible) {
    // The payload has to hold exactly a bool: std::any_cast throws std::bad_any_cast for another
    // type, even an int.
    m_MainAnimator->SetBool("Visible", std::any_cast<bool>(isVisible));
    m_MainAnimator->SetBool("MoveInUp", false);
}

void MainPlayerHUDController::OnMoveInDownMainPlayerHud() {
    m_MainAnimator->SetBool("Visible", true);
    m_MainAnimator->SetBool("MoveInUp", true);
}

void MainPlayerHUDController::OnGameStarted() {
    // Applies the present player by hand, whether or not the value changes at the start.
    // OnEndPlayerSuggesting then dims the portrait on another player's turn, which OnPlayerChanged
    // skips if the marker was already off.
    OnPlayerChanged(GameData().Get("CurrentPlayerId"));
    OnEndPlayerSuggesting();
}

void MainPlayerHUDController::OnStartNextTurn() {
    // std::exchange yields the old flag, so only the first turn enables the button here. Later
    // turns leave it alone, and a button that OnBoosterArmed disabled is not enabled by the next
    // turn.
    if (!std::exchange(m_OnNextTurnStarted_Received, true))
        m_OpenCloseButton->SetInteractable(true);
}

void MainPlayerHUDController::OnPlayerChanged(const Property& currentPlayerId) {
    HideAnswer();
    if (currentPlayerId.AsInt() == LocalPlayerId()) {
        m_QuestionMark->SetActive(true);
        m_MainPlayerView->DimPlayer(false);
        PlaySound("Character_Turn");
        // Holds the lessons back until the first OnStartNextTurn has arrived.
        if (m_OnNextTurnStarted_Received)
            FTUEChecks();
    } else if (m_QuestionMark->IsActiveSelf()) {
        // An active marker means that the turn has just left the local player; a change between
        // two other players needs nothing here.
        m_QuestionMark->SetActive(false);
        m_MainPlayerView->DimPlayer(true);
    }
}

void MainPlayerHUDController::FTUEChecks() const {
    // The busy state is asked anew for each lesson, so one that keeps Lessons() busy is not
    // replaced by those after it.
    const auto offer = [](const char* lesson) {
        if (!Lessons().IsBusy())
            Lessons().ShowBanner(lesson);
    };

    const int playerId = LocalPlayerId();
    if (const int roomId = GameData().GetRoomOfCharacterByPlayerId(playerId); roomId >= 1) {
        // With a suggestion made in room 3, a character in room 3 gets MovingToNewRooms and one in
        // room 5 gets BeingMoved. Ids below 1 skip this block, secret passages included.
        offer(roomId == GameData().GetRoomPlayerMadeSuggestion(playerId) ? "MovingToNewRooms" : "BeingMoved");
        if (MainController::InGameBoardController()->GetRoom(roomId)->HasSecretPassage())
            offer("SecretPassages");
    }
    if (Notebook().IsMurderSolved())
        offer("AllOptionsEliminated");
}

void MainPlayerHUDController::OnPlayerSuggesting(bool bResponse) {
    PlaySound(bResponse ? "Character_Positive" : "Character_Negative");
    m_RespondImageYes->SetActive(bResponse);
    m_RespondImageNo->SetActive(!bResponse);
    // Lights the portrait even on another player's turn; OnEndPlayerSuggesting dims it again, but
    // leaves the answer images up.
    m_MainPlayerView->DimPlayer(false);
}

void MainPlayerHUDController::OnEndPlayerSuggesting() {
    if (!IsLocalPlayersTurn())
        m_MainPlayerView->DimPlayer(true);
}

void MainPlayerHUDController::HideAnswer() {
    m_RespondImageNo->SetActive(false);
    m_RespondImageYes->SetActive(false);
}

void MainPlayerHUDController::ShowOpenCloseButton(bool show) {
    m_OpenCloseButton->Self().SetActive(show);
    // Switches the parent, so whatever else lies under it comes and goes with the count.
    m_HintCardsText->Self().Parent()->SetActive(show);
}

void MainPlayerHUDController::ShowCancelAccusationButton(bool show) {
    m_CancelAccusationButton->Self().SetActive(show);
    ShowOpenCloseButton(!show);
}

void MainPlayerHUDController::MakePlayerHappy() {
    m_MainPlayerView->SetCharacterExpression(MainPlayerView::EXPRESSION::eHappy);
}

void MainPlayerHUDController::MakePlayerSad() {
    m_MainPlayerView->SetCharacterExpression(MainPlayerView::EXPRESSION::eSad);
}

void MainPlayerHUDController::ResetPlayerIcon() {
    m_MainPlayerView->SetCharacterExpression(MainPlayerView::EXPRESSION::eNormal);
}

bool MainPlayerHUDController::IsBoosterMenuOpen() const {
    return m_MainAnimator->GetBool("Open");
}

void MainPlayerHUDController::OnOpenCloseButtonPressed(Button& button) {
    // Read before OpenCloseMainPlayerHud changes the Open flag; the rest of the method relies on
    // this one value.
    const bool opens = !IsBoosterMenuOpen();
    Bus().SendEvent("BoosterMenuPressed", opens);
    OpenCloseMainPlayerHud(opens);
    if (opens) {
        Notebook().OnZareSheetClosePressed();
        PointingHands().HideFTUEHand();
    }
    TheMatch().PauseEngine(opens);
    button.Self().Get<Animator>()->SetBool("PointUp", !opens);
    OfferBoosterTutorial();
}

void MainPlayerHUDController::OfferBoosterTutorial() {
    if (GameController::GamesPlayed() < 1)
        return;
    // A lesson that asks for a card which cannot be played now waits for a later opening of the menu.
    const auto offer = [this](const char* intro, const char* lesson, const char* achievement, int boosterId) {
        const bool isDue = Prefs().GetInt(intro) != 0 && !Lessons().HintFTUEPlayed(lesson, achievement) &&
                           FTUEController::CanPlayHintCard(boosterId, false);
        if (isDue)
            StartRoutine(StartBoosterTutorial(lesson));
        return isDue;
    };
    // offer returns true when it starts a lesson, so the peek lesson gets its chance only if the
    // move lesson is not due, and one call starts at most one.
    if (!offer("BoosterMoveIntroInstructions", "BoosterMoveMainInstructions", "ACHIEVEMENT_FTUE_HINT_MOVE",
               kMoveRoomBoosterId))
        offer("BoosterPeekIntroInstructions", "BoosterPeekMainInstructions", "ACHIEVEMENT_FTUE_HINT_PEEK",
              kPeekBoosterId);
}

// The lesson is taken by value because the routine resumes a second later, when a string passed by
// reference might be gone.
Routine MainPlayerHUDController::StartBoosterTutorial(std::string lesson) {
    co_await Seconds(1);
    Lessons().ShowBanner(lesson);
}

void MainPlayerHUDController::OpenCloseMainPlayerHud(bool open) {
    m_MainAnimator->SetBool("Open", open);
    // Collapses the explanations on opening as well as on closing. SetExpanded(true) hides the
    // notebook's button, so closing has to bring it back.
    m_MainAnimator->SetBool("Expand", false);
    PlayDrawerSound(open);
    if (!open)
        Notebook().ShowZaresheetButton(true);
}

void MainPlayerHUDController::OnOpenBoosterMenu() {
    if (!IsBoosterMenuOpen())
        ToggleBoosterMenu();
}

void MainPlayerHUDController::CloseBoosterMenu() {
    // Without the check a call on a closed menu would open it, since ToggleBoosterMenu reverses
    // the state.
    if (IsBoosterMenuOpen())
        ToggleBoosterMenu();
}

void MainPlayerHUDController::OnBoosterArmed() {
    // Goes round OnOpenCloseButtonPressed, so no BoosterMenuPressed is sent, PauseEngine is not
    // called and no tutorial is offered; the button's PointUp flag therefore has to be set here.
    OpenCloseMainPlayerHud(false);
    m_OpenCloseButton->SetInteractable(false);
    m_OpenCloseButton->Self().Get<Animator>()->SetBool("PointUp", true);
}

void MainPlayerHUDController::OnBoosterDisarmed() {
    m_OpenCloseButton->SetInteractable(true);
}

void MainPlayerHUDController::OnInfoButtonPressed() {
    SetExpanded(!m_MainAnimator->GetBool("Expand"));
}

void MainPlayerHUDController::SetExpanded(bool isExpanded) {
    m_MainAnimator->SetBool("Expand", isExpanded);
    PlayDrawerSound(isExpanded);
    Notebook().ShowZaresheetButton(!isExpanded);
}

void MainPlayerHUDController::OnPauseButtonClicked() {
    // A second press while ComeToRest still waits would otherwise register the listener again and
    // show the dialog twice.
    if (!m_OpeningPause.IsRunning())
        m_OpeningPause = StartRoutine(HandlePauseButtonClick());
}

Routine MainPlayerHUDController::HandlePauseButtonClick() {
    Bus().RegisterListener("SettingsClosed", {this, &MainPlayerHUDController::OnPauseClosed});
    PlaySound("UI_Confirm");
    co_await ComeToRest();
    m_PauseDialogController->Show(PauseDialogController::PauseMode::Pause);
}

void MainPlayerHUDController::OnPauseClosed() {
    // HandlePauseButtonClick registers afresh for each dialog, so the listener is taken off again
    // once it has served.
    Bus().UnregisterListener("SettingsClosed", {this, &MainPlayerHUDController::OnPauseClosed});
    PlaySound("UI_Back");
}

Routine MainPlayerHUDController::HandlePlayerButtonClick() {
    co_await ComeToRest();
    CardTable().ToggleHand();
    // Checked after the toggle, so the showing of the hand is reported, but not its hiding.
    if (CardTable().IsHandShown())
        DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::OwnCardsExpanded);
}

Routine MainPlayerHUDController::ComeToRest() {
    CloseBoosterMenu();
    // Looks about ten times a second, with no time limit; callers go on once the animator's state
    // is Visible.
    while (!m_MainAnimator->CurrentState().Is("Visible"))
        co_await Seconds(0.1);
}

} // namespace KVB::Dravik
