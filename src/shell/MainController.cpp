/*
 * Takes the application from its first frame to the running game: the loading screen goes up, the
 * services start a frame later, and from then on each frame steps the scene flow. The static scene
 * functions pass their calls to the flow of the one root, and do nothing while there is none. Most
 * controllers are looked up through a shared search that keeps what it finds, so OnCreated has to
 * set the root before any of this answers.
 */
#include "shell/MainController.h"

#include "board/BoardController.h"
#include "board/characters/CharacterController.h"
#include "board/themes/BoardModelContainer.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/debug/Console.h"
#include "engine/platform/Device.h"
#include "engine/scene/Input.h"
#include "frontend/online/WeeklyReset.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "game/WeaponController.h"
#include "game/boosters/BoosterController.h"
#include "kit/localisation/LanguageWidgets.h"
#include "online/DravikAnalytics.h"
#include "online/IAPController.h"
#include "online/push/PushNotificationController.h"
#include "online/social/FacebookController.h"
#include "shell/PreferencesController.h"
#include "shell/SaveManager.h"
#include "shell/SceneCovers.h"
#include "shell/SceneFlow.h"
#include "shell/UIController.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/MusicController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {
namespace {

constexpr int kLowMemoryMegabytes = 600;
constexpr float kUnloadPause = 0.033f;
constexpr float kLowMemoryUnloadPause = 0.15f;

void UnloadScenes(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        Scenes::UnloadAsync(name);
}

} // namespace

REGISTER_TYPE(MainController);

void MainController::Describe(Fields<MainController>& fields) {
    fields.Add("m_LowMemoryDevice", &MainController::m_LowMemoryDevice);
    fields.Turn(-900);
}

// The flow exists from construction on, because OnCreated already writes its unload pause.
MainController::MainController() : m_SceneFlow(std::make_unique<SceneFlow>()) {}

// Defined here because deleting the flow needs the full SceneFlow type, which the header only
// declares.
MainController::~MainController() = default;

void MainController::OnCreated() {
    s_Root = this;
    SetUpMemoryDeviceSetting();
    RegisterConsoleCommands();
    Self().KeepAcrossScenes();
}

void MainController::OnDestroyed() {
    Singleton::OnDestroyed();
    // From here on Find gives none, even for a controller that is still kept.
    s_Root = nullptr;
}

void MainController::OnFrame() {
    switch (m_State) {
    // Each case ends the frame's work, so the services start no earlier than the frame after the
    // loading screen was asked for, and the flow takes its first step one frame later still.
    case STATE::eShowLoadingScreen:
        ShowLoadingScreen(true);
        m_State = STATE::eLoadFrontEnd;
        break;
    case STATE::eLoadFrontEnd:
        m_State = STATE::eRunning;
        StartServices();
        break;
    case STATE::eRunning:
        m_SceneFlow->Step();
        // A screen that is fading out must not change the settings of the match that it has just started.
        Input::SetMuted(m_SceneFlow->IsBetweenScenes());
        break;
    case STATE::eInitialising: break;
    }
}

void MainController::StartServices() {
    // Taken from the root's own object and not through Find, so SaveManager() has nothing to give
    // before this has run.
    m_SaveManager = Self().Get<Dravik::SaveManager>();
    Preferences().UpdatePreferences();
    // Only the exact text "Y" registers for push at the start; with any other value it waits for a
    // call to RegisterForPush from elsewhere.
    if (Preferences().PushAllowed() == "Y")
        RegisterForPush();
    IAPController::Instance()->Init(std::make_unique<GamesparksConsumableHandler>());
    DravikAnalytics::InitPlatforms();
}

void MainController::RegisterForPush() {
    // An initialiser list would have to copy its elements, which unique pointers forbid. The
    // handlers are therefore added one by one, and the whole list is moved into the controller.
    std::vector<std::unique_ptr<IPushNotificationHandler>> handlers;
    handlers.push_back(std::make_unique<FacebookPushNotificationHandler>());
    handlers.push_back(std::make_unique<GameSparksPushNotificationHandler>());
    PushNotificationController::Instance()->Init(std::move(handlers));
}

void MainController::SetUpMemoryDeviceSetting() {
    // The flag is only ever raised here: if it was set beforehand, it stays set whatever the
    // device reports. A device with 600 megabytes counts as low on memory, one with 601 does not.
    m_LowMemoryDevice |= Device().memoryMegabytes <= kLowMemoryMegabytes;
    m_SceneFlow->unloadYieldTime = m_LowMemoryDevice ? kLowMemoryUnloadPause : kUnloadPause;
}

Ref<UI::UIController> MainController::UI() {
    return Dravik::UI::UIController::Instance();
}

GameSettings& MainController::GameSettings() {
    // Built at the first call and kept until the program ends, so the settings outlast a match and
    // the root itself.
    static Dravik::GameSettings settings;
    return settings;
}

PreferencesController& MainController::Preferences() {
    static PreferencesController preferences;
    return preferences;
}

Ref<SaveManager> MainController::SaveManager() {
    return m_SaveManager;
}

Ref<FacebookController> MainController::Facebook() {
    return Find<FacebookController>();
}

Ref<GameController> MainController::GameController() {
    return Find<Dravik::GameController>();
}

Ref<PlayerController> MainController::Players() {
    return Find<PlayerController>();
}

Ref<LeaderboardRewardMessageHandler> MainController::LeaderboardRewardMsgHandler() {
    return Find<LeaderboardRewardMessageHandler>();
}

Ref<BoosterController> MainController::BoosterController() {
    return Find<Dravik::BoosterController>();
}

Ref<MusicController> MainController::Music() {
    return Find<MusicController>();
}

Ref<CharacterController> MainController::Characters() {
    return Find<CharacterController>();
}

Ref<BoardModelContainer> MainController::BoardsMetaData() {
    return Find<BoardModelContainer>();
}

Ref<Board::BoardController> MainController::InGameBoardController() {
    // Has to be read before Find, which fills the same slot. A board that the search turns up is
    // woken once, on the call that finds it; one that announced itself through
    // SetInGameBoardController is already kept and skips this.
    const bool isKept(s_Controller<Board::BoardController>);
    const auto board = Find<Board::BoardController>();
    if (board && !isKept)
        board->AwakeEditMode();
    return board;
}

Ref<WeaponController> MainController::Weapons() {
    return Find<WeaponController>();
}

Ref<AudioController> MainController::SFX() {
    return Find<AudioController>();
}

void MainController::SwitchScene(std::string_view sceneName) {
    if (s_Root)
        s_Root->m_SceneFlow->SwitchTo(sceneName);
}

void MainController::SwitchScene(std::shared_ptr<const DravikBoardThemeMetaData> theme) {
    if (s_Root)
        s_Root->m_SceneFlow->SwitchTo(std::move(theme));
}

bool MainController::IsShowing(std::string_view sceneName) {
    return s_Root && s_Root->m_SceneFlow->IsShowing(sceneName);
}

// The object is not recorded, only a number goes to the flow. Two waits and one mark leave a sum
// of 1, so each wait needs exactly one mark of its own.
void MainController::WaitForGameObjectLoaded(const Object&) {
    if (s_Root)
        s_Root->m_SceneFlow->AddObjectsToWaitFor(1);
}

void MainController::MarkGameObjectLoaded(const Object&) {
    if (s_Root)
        s_Root->m_SceneFlow->AddObjectsToWaitFor(-1);
}

void MainController::UnloadGamePhaseScenes() {
    // Without a root or a theme there is no list of scenes, and nothing is unloaded.
    if (const auto theme = s_Root ? s_Root->m_SceneFlow->Theme() : nullptr)
        UnloadScenes(theme->m_RemoveWhenGameStarts);
}

void MainController::UnloadThroughDoorScenes() {
    if (const auto theme = s_Root ? s_Root->m_SceneFlow->Theme() : nullptr)
        UnloadScenes(theme->m_RemoveOnceThroughDoors);
}

void MainController::ShowLoadingScreen(bool immediate) {
    if (const auto indicator = UI()->FindUI<Dravik::UI::MainGameLoadingIndicator>())
        indicator->Show(immediate);
}

bool MainController::IsInNorthAmerica() {
    return PreciseLocaleExtension::IsDeviceInAnyOf(std::array<std::string, 2>{"CA", "US"});
}

void MainController::ResetFTUE() {
    const auto match = GameController();
    // The two tutorial controllers are tested separately, so either is reset where the other is
    // absent.
    if (match && match->FTUEController())
        match->FTUEController()->ResetFTUE(false);
    if (match && match->FTUEHandController())
        match->FTUEHandController()->ResetFTUE(false);
}

void MainController::RegisterConsoleCommands() {
    Console::AddCommand(Life(), "ResetFTUE", ResetFTUE);
    Console::AddProperty(Life(), "showDebug", ShowDebug, SetShowDebug);
    Console::AddProperty(Life(), "OverWriteDailyRewardsDay", OverWriteDailyRewardsDay, SetOverWriteDailyRewardsDay);
}

bool MainController::ShowDebug() {
    return s_Root && s_Root->m_bShowDebug;
}

void MainController::SetShowDebug(bool show) {
    // Without a root the preference is left alone as well, so it does not change apart from the
    // flag.
    if (!s_Root)
        return;
    s_Root->m_bShowDebug = show;
    Prefs().SetInt("__is_display_debug_enabled__", show);
}

void MainController::SetOverWriteDailyRewardsDay(int day) {
    // The stored day is one less than the day given: 1 is kept as 0 and 7 as 6, while 9 is first
    // held to 7 and so also gives 6. A 0 gives -1, the value the field starts with, and anything
    // lower gives -2.
    m_OverWriteDailyRewardsDay = std::clamp(day, -1, 7) - 1;
    // Sent after the field is written, so a listener that reads the day gets the new one.
    Bus().SendEvent("OnDailyRewardUpdate");
}

} // namespace KVB::Dravik
