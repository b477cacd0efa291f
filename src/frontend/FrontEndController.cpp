/*
 * Steers the front end between the title, the main menu, the player's character page and the
 * opponents' page, and fills the list of boards at creation. No member records which page is up:
 * the methods ask the intro screen, the main menu's active state and the animator's "charSelected"
 * flag. ShowTitle and ShowOpponents make most of the switches, and the buttons, the back key and
 * the unattended play in OnFrame lead to them. Enabling the object scrolls the list to the last
 * played board.
 */
#include "frontend/FrontEndController.h"

#include "ai/Config.h"
#include "board/themes/BoardModelContainer.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/debug/Console.h"
#include "engine/platform/Localize.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "frontend/MenuIconReferencesBoardsCharacters.h"
#include "frontend/MenuSounds.h"
#include "frontend/menu/IntroScreenController.h"
#include "frontend/menu/MainMenuController.h"
#include "frontend/menu/MenuPanels.h"
#include "frontend/menu/MenuPopups.h"
#include "frontend/setup/ChooseAIPlayerFrontEndController.h"
#include "frontend/setup/FrontEndCharacterContainer.h"
#include "frontend/setup/PreviouslyPlayedGameStats.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "kit/CustomTools.h"
#include "shell/audio/MusicController.h"

namespace KVB::Dravik::UI {
namespace {

/// Where a board's tile is in the list, from 0 to 1.
float ListPositionOf(int boardId) {
    // Fits the tile order that InitialiseGameBoards leaves only if 5002 ends up last and 5003 in
    // the middle. Any other id, even one that belongs to no board, counts as the first.
    return boardId == 5002 ? 1 : boardId == 5003 ? 0.5f : 0;
}

} // namespace

REGISTER_TYPE(FrontEndController);

void FrontEndController::Describe(Fields<FrontEndController>& fields) {
    // After the main menu, which may then go behind the title.
    fields.Turn(30);
    fields.Add("m_CharContainer", &FrontEndController::m_CharContainer).Required();
    fields.Add("m_MainMenu", &FrontEndController::m_MainMenu).Required();
    fields.Add("m_BottomBar", &FrontEndController::m_BottomBar).Required();
    fields.Add("m_IntroScreenController", &FrontEndController::m_IntroScreenController).Required();
    fields.Add("m_Opponents", &FrontEndController::m_Opponents).Required();
    fields.Add("m_BoardsMenuSelection", &FrontEndController::m_BoardsMenuSelection).Required();
    fields.Add("m_MainMenuFrame", &FrontEndController::m_MainMenuFrame).Required();
    fields.Operation("OnPlayButtonPressed", &FrontEndController::OnPlayButtonPressed);
    fields.Operation("OnHomeButtonPressed", &FrontEndController::OnHomeButtonPressed);
    fields.Operation("GoBack", &FrontEndController::GoBack);
    fields.Operation("GoBackToMainMenu", &FrontEndController::GoBackToMainMenu);
    fields.Operation("OnAndroidBackButtonPressed", &FrontEndController::OnAndroidBackButtonPressed);
}

void FrontEndController::OnCreated() {
    RegisterConsoleCommands();
    InitialiseGameBoards();
}

void FrontEndController::RegisterConsoleCommands() {
    Console::AddVariable(Life(), "SkipSuggestions", GameController::IsSkipSuggestion);
    Console::AddVariable(Life(), "AllowPlayAlone", GameSettings::OverwriteNumberOfPlayersToOne);
    // The lookup runs with the command, not now, so the prompt may appear later than this object;
    // without one nothing happens.
    Console::AddCommand(Life(), "ResetRTA", [] {
        if (const auto prompt = Scenes::FindFirst<RateThisAppController>())
            prompt->ResetRateThisApp();
    });
    Console::AddCommand(Life(), "ResetCrossPromo", [] {
        if (const auto promotion = Scenes::FindFirst<CrossPromotionController>())
            promotion->ResetCrossPromo();
    });
    Console::AddCommand(Life(), "ResetPlayerPrefs", [] {
        Prefs().DeleteAll();
        // Saved before the quit is requested, so the wipe does not depend on a save at exit.
        Prefs().Save();
        Runtime::RequestQuit();
    });
}

void FrontEndController::InitialiseGameBoards() {
    const Ref<BoardModelContainer> boards = MainController::BoardsMetaData();
    const Ref<Object> list = m_BoardsMenuSelection->Content();
    // Adds to whatever the list already holds, so a second call would double the tiles.
    for (int index = 0; index < boards->NumberOfBoards(); ++index) {
        const BoardModelContainer::Theme board = boards->GetBoardByIndex(index);
        const auto tile = CustomTools::LoadAsset<Object>("BoardSelectionElement")->Clone(list)->Get<MenuElement>();
        tile->Self().SetName(std::to_string(board->m_BoardId));
        tile->m_Id = board->m_BoardId;
        tile->m_BG->SetSprite(CustomTools::LoadAsset<Sprite>(board->m_BoardMenuIconPath));
        tile->m_Title->SetTerm(board->m_BoardName);
        tile->m_SubTitle->SetTerm(board->m_BoardSubName);
    }
    // The second tile moves to the end: A, B, C becomes A, C, B. With two tiles nothing changes,
    // as the second is already last.
    if (list->ChildCount() > 1)
        list->Child(1)->SetAsLastSibling();
    m_BoardsMenuSelection->Self().SetActive(true);
}

void FrontEndController::SetScrollViewScrollPosition() {
    const float position = ListPositionOf(PreviouslyPlayedGameStats::LastPlayedBoardID());
    // Brings the sizes up to date first, as a fraction means a place only for a known content
    // length.
    Layout::Flush();
    m_BoardsMenuSelection->SetFraction(position);
    StartRoutine(DelayedAdjustScrollViewPosition(position));
}

/// Once more, in case the screen was still finding its size.
Routine FrontEndController::DelayedAdjustScrollViewPosition(float position) {
    co_await Seconds(0.3);
    co_await EndOfFrame();
    m_BoardsMenuSelection->SetFraction(position);
}

void FrontEndController::OnFirstFrame() {
    m_BottomBar->Self().SetActive(true);
    Bus().RegisterListener("IntroScreenActive", {this, &FrontEndController::OnHomeButtonPressed});
    // The exchange returns the old flag and sets it: while it is still false the title is shown,
    // and from then on this leads straight to the main menu.
    ShowTitle(!std::exchange(GameSettings::IsTitleShown, true));
    MainController::Music()->PlayMusic(Music::FrontEnd);
}

/// While the computer plays every seat, it also finds its own way into the next match.
void FrontEndController::OnFrame() {
    // The countdown comes last in the test, so it runs only in unattended play with the main menu
    // hidden. From 2 seconds, at 0.5 a frame, the fourth frame acts.
    if (!AI::Config::IsPureAI || m_MainMenu->Self().IsActive() || (m_DoOnce -= Time::Delta()) > 0)
        return;
    m_DoOnce = kUnattendedStepSeconds;
    if (m_IntroScreenController->IsScreenOpen())
        OnPlayButtonPressed();
    else if (AreOpponentsShown())
        m_Opponents->OnStartButtonPressed();
    else
        OnNextButtonPressed();
}

void FrontEndController::OnPlayButtonPressed() {
    MenuSounds::Confirm();
    ShowTitle(false);
    m_MainMenuFrame->SetBool("StartButtonShow", false);
}

void FrontEndController::OnHomeButtonPressed() {
    ShowTitle(true);
}

void FrontEndController::GoBack() {
    // Tested first, as the other branch's test may hold on this page too and would then skip the
    // character page. On the title or the main menu neither branch runs.
    if (AreOpponentsShown()) {
        Bus().SendEvent("AISelectScreenBackToCharSelect");
        ShowOpponents(false);
        MenuSounds::Back();
    } else if (!m_MainMenu->Self().IsActive() && !m_IntroScreenController->IsScreenOpen()) {
        m_MainMenuFrame->SetBool("StartButtonShow", false);
        GoBackToMainMenu();
        m_BottomBar->Show(true);
        Bus().SendEvent("CharacterSelectScreenBackToHome");
    }
}

void FrontEndController::GoBackToMainMenu() {
    m_MainMenu->Self().SetActive(true);
    MenuSounds::Back();
}

void FrontEndController::OnAndroidBackButtonPressed() {
    // The root is the title without a dialog, or the main menu on its root page without one. There
    // the key quits; elsewhere it asks for a step back.
    const bool isAtRoot = m_IntroScreenController->IsScreenOpen()
                              ? !m_IntroScreenController->IsDialogShowing()
                              : !m_MainMenu->IsDialogShowing() && m_MainMenu->CurrentlyOnRootMenu();
    if (isAtRoot) {
        Log::Info("[FrontEndController] Leaving the game by the back key");
        return Runtime::RequestQuit();
    }
    // A press during the wait replaces the earlier one, so two quick presses make one step back.
    m_DelayedBackButtonIE.Stop();
    m_DelayedBackButtonIE = StartRoutine(DelayedGoBack());
}

Routine FrontEndController::DelayedGoBack() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    // Looks at the page only now, so a change made during the two waits decides the step.
    GoBack();
}

void FrontEndController::ShowTitle(bool isShown) {
    m_IntroScreenController->ShowIntroScreen(isShown);
    m_MainMenu->Self().SetActive(!isShown);
    m_BottomBar->Show(!isShown);
}

void FrontEndController::ShowOpponents(bool isShown) {
    m_MainMenuFrame->SetBool("charSelected", isShown);
    m_MainMenuFrame->SetBool("StartButtonShow", isShown);
}

bool FrontEndController::AreOpponentsShown() const {
    // ShowOpponents writes this flag, so the answer switches at once, whatever the animation has
    // yet to play.
    return m_MainMenuFrame->GetBool("charSelected");
}

} // namespace KVB::Dravik::UI
