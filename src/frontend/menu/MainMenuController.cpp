/*
 * Switches the front end between its panels and starts games from a new or a saved board. Buttons
 * and bus events change panels through GotoMenuState, which keeps the current state in
 * m_MainMenuState. A new game leads through the board choice to the character choice, while
 * Continue skips both and switches the scene from the saved layout. As long as the play buttons
 * are up and nothing covers them, OnFrame checks whether a pop-up is due.
 */
#include "frontend/menu/MainMenuController.h"

#include "ai/Config.h"
#include "board/themes/BoardModelContainer.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Localisation.h"
#include "frontend/MenuSounds.h"
#include "frontend/menu/MenuPanels.h"
#include "frontend/menu/MenuPopups.h"
#include "frontend/menu/SettingsPanelController.h"
#include "frontend/online/LeaderboardButtonScript.h"
#include "frontend/online/WeeklyReset.h"
#include "frontend/setup/PreviouslyPlayedGameStats.h"
#include "game/GameSettings.h"
#include "online/DravikAnalytics.h"
#include "online/GameSparksManager.h"
#include "online/push/PushRequestController.h"
#include "services/Reports.h"
#include "shell/SaveManager.h"
#include "shell/WebAddresses.h"

namespace KVB::Dravik {
namespace {

// Taken by ChooseBoardUnattended when the last played id matches no board.
constexpr int kFirstBoardId = 5001;

} // namespace

REGISTER_TYPE(MainMenuController);

void MainMenuController::Describe(Fields<MainMenuController>& fields) {
    using Menu = MainMenuController;
    // After the catalogue: the first state hides the set-up pages, which must have been built by then.
    fields.Turn(20);
    fields.Add("m_MainButtonPanel", &Menu::m_MainButtonPanel).Required();
    fields.Add("m_PlayButtonPanel", &Menu::m_PlayButtonPanel).Required();
    fields.Add("m_HowToPlayPanel", &Menu::m_HowToPlayPanel).Required();
    fields.Add("m_SettingsPanel", &Menu::m_SettingsPanel).Required();
    fields.Add("m_CharSelectScreen", &Menu::m_CharSelectScreen).Required();
    fields.Add("m_BottomBar", &Menu::m_BottomBar).Required();
    fields.Add("m_RTA", &Menu::m_RTA).Required();
    fields.Add("m_PushRequestController", &Menu::m_PushRequestController).Required();
    // Not required, unlike its neighbours, so each use tests it for null first.
    fields.Add("m_CrossPromo", &Menu::m_CrossPromo);
    fields.Add("m_WhatsNew", &Menu::m_WhatsNew).Required();
    fields.Add("m_LeaderboardNotificationPopupController", &Menu::m_LeaderboardNotificationPopupController).Required();
    fields.Add("m_RewardPopupController", &Menu::m_RewardPopupController).Required();
    fields.Add("m_LeaderboardPanel", &Menu::m_LeaderboardPanel).Required();
    fields.Operation("OnPlayButtonPressed", &Menu::OnPlayButtonPressed);
    fields.Operation("OnHowToPlayButtonPressed", &Menu::OnHowToPlayButtonPressed);
    fields.Operation("OnHomeButtonPressed", &Menu::OnHomeButtonPressed);
    fields.Operation("OnSettingsButtonPressed", &Menu::OnSettingsButtonPressed);
    fields.Operation("OnRulesPanelClosed", &Menu::OnRulesPanelClosed);
    fields.Operation("OnDismisBtnPressed", &Menu::OnDismisBtnPressed);
}

void MainMenuController::OnCreated() {
    Services::CrashReporter::SetKey("build_type", "final");
}

void MainMenuController::OnFirstFrame() {
    using Menu = MainMenuController;
    // The state starts as None, so this call counts as a change and really sets up the panels.
    GotoMenuState(MainMenuState::PlayButtonsPanel);
    Bus().RegisterListener("OnLeaderboardsOpened", {this, &Menu::ToggleLeaderboardPanel});
    Bus().RegisterListener("OnBoardChosen", {this, &Menu::OnBoardChosen});
    Bus().RegisterListener("OnNewGameButtonPressed", {this, &Menu::OnNewGameButtonPressed});
    Bus().RegisterListener("OnContinueGameButtonPressed", {this, &Menu::OnContinueGameButtonPressed});
    Bus().RegisterListener("CharacterSelectScreenBackToHome", {this, &Menu::OnCharacterSelectScreenBackToHome});
    Bus().RegisterListener("SettingsClosed", {this, &Menu::OnSettingsClosed});
}

void MainMenuController::OnFrame() {
    if (AI::Config::IsPureAI)
        ChooseBoardUnattended();
    else if (m_MainMenuState == MainMenuState::PlayButtonsPanel && !IsDialogShowing())
        ShowDuePopup();
}

void MainMenuController::GotoMenuState(MainMenuState state) {
    // The new state is stored even before the panels change, so code that runs during the switch
    // already sees it. Asking for the current state again does nothing, which also means that it
    // refreshes nothing.
    if (state == std::exchange(m_MainMenuState, state))
        return;
    // These parts are put into a common starting position first, so that each case below names
    // only what differs. The bottom bar is shown by default, and a state that has no place for it
    // must hide it again.
    m_PlayButtonPanel->Show(false);
    m_MainButtonPanel->SetActive(false);
    m_HowToPlayPanel->SetActive(false);
    m_CharSelectScreen->SetActive(false);
    m_BottomBar->Show(true);
    m_SettingsPanel->Hide();
    // CharacterSelectPanel turns this object off, so every other state has to begin by turning it
    // on again.
    Self().SetActive(true);

    switch (state) {
    case MainMenuState::None: m_BottomBar->Show(false); break;
    case MainMenuState::PlayButtonsPanel:
        m_PlayButtonPanel->Show(true);
        // Asked anew on each entry, as a save may have come or gone since. This also overrides a
        // Continue button that was turned off after a failed load.
        m_PlayButtonPanel->SetContinueAvailable(MainController::SaveManager()->DoesSaveExist());
        break;
    case MainMenuState::BoardSelectPanel:
        m_MainButtonPanel->SetActive(true);
        m_BottomBar->Show(false);
        Bus().SendEvent("BoardSelectActive");
        break;
    case MainMenuState::CharacterSelectPanel:
        m_CharSelectScreen->SetActive(true);
        m_BottomBar->Show(false);
        // The way back is the CharacterSelectScreenBackToHome event, whose handler enters
        // BoardSelectPanel and so reactivates this object.
        Self().SetActive(false);
        break;
    case MainMenuState::HowToPlayPanel: m_HowToPlayPanel->SetActive(true); break;
    case MainMenuState::Leaderboard: m_LeaderboardPanel->Self().SetActive(true); break;
    case MainMenuState::SettingsPanel: m_SettingsPanel->Show(); break;
    // Every enumerator has a case above, so this is reached only by a value added later or cast
    // from a number.
    default: Log::Error("Error: unhandled MenuState: {}", static_cast<int>(state));
    }
}

// None counts as the root as well: it is the state before the first frame and while the
// out-of-date question is open.
bool MainMenuController::CurrentlyOnRootMenu() const {
    return m_MainMenuState == MainMenuState::None || m_MainMenuState == MainMenuState::PlayButtonsPanel;
}

bool MainMenuController::IsDialogShowing() const {
    return !Self().IsActiveSelf() || m_HowToPlayPanel->IsActiveSelf() || m_SettingsPanel->Self().IsActiveSelf() ||
           (m_CrossPromo && m_CrossPromo->IsDialogShowing()) || m_RTA->IsDialogShowing() ||
           m_LeaderboardNotificationPopupController->IsDialogShowing() || m_RewardPopupController->IsDialogShowing() ||
           m_LeaderboardPanel->IsOpen();
}

void MainMenuController::OnPlayButtonPressed() {
    MenuSounds::Confirm();
    GotoMenuState(MainMenuState::CharacterSelectPanel);
}

void MainMenuController::OnHowToPlayButtonPressed() {
    MenuSounds::Confirm();
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::HowToPlay);
    GotoMenuState(MainMenuState::HowToPlayPanel);
}

void MainMenuController::OnHomeButtonPressed() {
    // The character choice is left by its own event, so the home button is ignored there, without
    // even a sound.
    if (m_MainMenuState == MainMenuState::CharacterSelectPanel)
        return;
    MenuSounds::Neutral();
    GotoMenuState(MainMenuState::PlayButtonsPanel);
}

void MainMenuController::OnSettingsButtonPressed() {
    MenuSounds::Confirm();
    GotoMenuState(MainMenuState::SettingsPanel);
}

void MainMenuController::OnRulesPanelClosed() {
    MenuSounds::Back();
    // The rules close to the settings, not to the play buttons.
    GotoMenuState(MainMenuState::SettingsPanel);
}

void MainMenuController::OnSettingsClosed() {
    // The event may arrive when the menu has already moved on. Without this test it would pull the
    // player back to the play buttons.
    if (m_MainMenuState != MainMenuState::SettingsPanel)
        return;
    MenuSounds::Back();
    GotoMenuState(MainMenuState::PlayButtonsPanel);
}

// The payload must hold a bool, as any_cast throws on another type. Closing the leaderboards leads
// to the play buttons.
void MainMenuController::ToggleLeaderboardPanel(const Payload& isOpen) {
    GotoMenuState(std::any_cast<bool>(isOpen) ? MainMenuState::Leaderboard : MainMenuState::PlayButtonsPanel);
}

void MainMenuController::OnBoardChosen(const Payload& boardId) {
    // The event carries the id as an int while the settings take it as text, so 5001 becomes
    // "5001". It must be set before the character choice opens.
    MainController::GameSettings().SetBoardID(std::to_string(std::any_cast<int>(boardId)));
    OnPlayButtonPressed();
}

void MainMenuController::OnNewGameButtonPressed() {
    MenuSounds::Confirm();
    // Clears the flag that an earlier Continue may have set.
    MainController::SaveManager()->SetLoadingFromSave(false);
    GotoMenuState(MainMenuState::BoardSelectPanel);
}

void MainMenuController::OnContinueGameButtonPressed() {
    MenuSounds::Confirm();
    const Ref<SaveManager> saves = MainController::SaveManager();
    saves->SetLoadingFromSave(true);
    // The settings must be filled from the save before BoardID() is read below. If that fails, the
    // player stays on the menu with Continue turned off.
    if (!saves->LoadBoardLayoutInGameSettings())
        return m_PlayButtonPanel->SetContinueAvailable(false);

    GameSettings& settings = MainController::GameSettings();
    const Ref<BoardModelContainer> boards = MainController::BoardsMetaData();
    Bus().SendEvent("BoardSelected", boards->GetBoardByBoardId(settings.BoardID()));
    settings.LoadCharacterCardSet();
    MainController::SwitchScene(boards->ActiveBoard());
}

// Goes the same way as a player's choice, through OnBoardChosen, and so ends in
// CharacterSelectPanel with this object inactive. The flag is cleared here because
// OnNewGameButtonPressed is skipped.
void MainMenuController::ChooseBoardUnattended() {
    const int lastBoard = PreviouslyPlayedGameStats::LastPlayedBoardID();
    MainController::SaveManager()->SetLoadingFromSave(false);
    OnBoardChosen(MainController::BoardsMetaData()->GetBoardByBoardId(lastBoard) ? lastBoard : kFirstBoardId);
}

// The order of the branches is the priority, and one call opens at most one pop-up. If a
// leaderboard reset and a reward are both due, the reset shows first and the reward has to wait
// for a later frame, when IsDialogShowing is false again. The version check comes last, so it is
// made only when nothing else is due.
void MainMenuController::ShowDuePopup() {
    const Ref<LeaderboardRewardMessageHandler> prizes = MainController::LeaderboardRewardMsgHandler();
    if (m_WhatsNew->CheckForSomethingNew()) {
        m_WhatsNew->ShowPopUp();
    } else if (m_LeaderboardNotificationPopupController->CheckForResetNotification()) {
        m_LeaderboardNotificationPopupController->ShowPopUp();
    } else if (prizes->CheckForReceivedRewards()) {
        prizes->ResetViewedLeaderboardPopUp();
        m_RewardPopupController->ShowPopUp(prizes->RewardedHintCount());
    } else if (m_RTA->CheckRateThisAppConditions()) {
        m_RTA->ShowRateThisApp();
    } else if (m_PushRequestController->CheckPushRequestConditions()) {
        m_PushRequestController->ShowPushPermissionRequest();
    } else if (m_CrossPromo && m_CrossPromo->CheckCrossPromotionCondition()) {
        m_CrossPromo->ShowPopUp();
    } else if (!GameSparksManager::IsVersionSupported()) {
        ShowNativeOutOfDatePopup();
    }
}

// Either answer leads back to the title; accepting first opens the store page if there is an
// address. Both callbacks hold this, so the menu has to exist until the player answers.
void MainMenuController::ShowNativeOutOfDatePopup() {
    using Localisation::Translate;
    const auto update = [this] {
        if (const std::string& store = WebAddresses::Instance().m_RTA_Android_URL; !store.empty())
            OpenUrl(store);
        ReturnToTitle();
    };
    // Must come before the dialog. OnFrame looks for pop-ups only in PlayButtonsPanel, so None
    // keeps it from asking again on each frame while the question is open.
    GotoMenuState(MainMenuState::None);
    ShowNativeDialog({.title = Translate("InfoPopUp/Force_Update_Title"),
                      .message = Translate("InfoPopUp/Force_Update"),
                      .accept = {Translate("InfoPopUp/Accept_Button"), update},
                      .cancel = {Translate("Cancel"), [this] { ReturnToTitle(); }}});
}

// Sets the state directly, since GotoMenuState would bring the play buttons back. OnFrame then
// finds the root state again and can run ShowDuePopup when the menu returns.
void MainMenuController::ReturnToTitle() {
    // The panels stay hidden, so that all the menu has to offer next time is the same question.
    m_MainMenuState = MainMenuState::PlayButtonsPanel;
    Bus().SendEvent("IntroScreenActive");
}

} // namespace KVB::Dravik
