#pragma once

#include "kit/EventManager.h"
#include "kit/Singleton.h"

namespace KVB::Dravik {

class AudioController;
class BoardModelContainer;
class BoosterController;
class CharacterController;
class DravikBoardThemeMetaData;
class FacebookController;
class GameController;
class GameSettings;
class LeaderboardRewardMessageHandler;
class MusicController;
class PlayerController;
class PreferencesController;
class SaveManager;
class SceneFlow;
class WeaponController;

namespace Board {
class BoardController;
}

namespace UI {
class UIController;
}

/// The root of the application, which outlives every scene. It starts the services, runs the flow from scene to scene,
/// and is the directory through which the parts of the game reach each other.
class MainController final : public Singleton<MainController> {
public:
    static constexpr std::string_view kFrontEndScene = "FrontEndScene";
    static constexpr std::string_view kGameScene = "GameScene";

    static void Describe(Fields<MainController>& fields);

    MainController();
    ~MainController() override;

    /// These work without a root.
    static Core::IEventManager& EventManager() { return Bus(); }
    static Ref<Dravik::UI::UIController> UI();
    static Dravik::GameSettings& GameSettings();
    static PreferencesController& Preferences();

    /// None without a root, or while no loaded scene has such a component.
    static Ref<Dravik::SaveManager> SaveManager();
    static Ref<CharacterController> Characters();
    static Ref<Dravik::GameController> GameController();
    static Ref<PlayerController> Players();
    static Ref<Board::BoardController> InGameBoardController();
    static Ref<WeaponController> Weapons();
    static Ref<BoardModelContainer> BoardsMetaData();
    static Ref<MusicController> Music();
    static Ref<AudioController> SFX();
    static Ref<FacebookController> Facebook();
    static Ref<Dravik::BoosterController> BoosterController();
    static Ref<LeaderboardRewardMessageHandler> LeaderboardRewardMsgHandler();

    /// Controllers announce themselves when they are created, which spares the search.
    static void SetGameController(Ref<Dravik::GameController> controller) { Keep(controller); }
    static void SetPlayers(Ref<PlayerController> controller) { Keep(controller); }
    static void SetInGameBoardController(Ref<Board::BoardController> controller) { Keep(controller); }
    static void SetWeapons(Ref<WeaponController> controller) { Keep(controller); }
    static void SetBoosterController(Ref<Dravik::BoosterController> controller) { Keep(controller); }
    static void SetLeaderboardRewardMsgHandler(Ref<LeaderboardRewardMessageHandler> handler) { Keep(handler); }

    /// Names the next scene; the switch takes place over the following frames. The current scene is ignored.
    static void SwitchScene(std::string_view sceneName);
    /// Goes into a match: the scenes of the theme, and the game scene on top of them.
    static void SwitchScene(std::shared_ptr<const DravikBoardThemeMetaData> theme);
    /// Whether that scene is on show, with no switch asked for or under way.
    static bool IsShowing(std::string_view sceneName);

    /// The screen stays covered until every object that asked for a wait has been marked as loaded.
    static void WaitForGameObjectLoaded(const Object& object);
    static void MarkGameObjectLoaded(const Object& object);

    /// Drop the scenes of the theme that only its intro needs.
    static void UnloadGamePhaseScenes();
    static void UnloadThroughDoorScenes();

    static void ShowLoadingScreen(bool immediate);

    static bool IsInNorthAmerica();
    static bool UsingAlternateBuild() { return false; }
    static void RegisterForPush();

    /// For the developer console.
    static bool ShowDebug();
    static void SetShowDebug(bool show);
    static int OverWriteDailyRewardsDay() { return m_OverWriteDailyRewardsDay; }
    static void SetOverWriteDailyRewardsDay(int day);
    static void ResetFTUE();

    void SetUpMemoryDeviceSetting();
    bool IsLowMemoryDevice() const { return m_LowMemoryDevice; }

private:
    enum class STATE { eShowLoadingScreen, eInitialising, eLoadFrontEnd, eRunning };

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void StartServices();
    void RegisterConsoleCommands();

    template <class T>
    static void Keep(Ref<T> controller) {
        if (s_Root)
            s_Controller<T> = controller;
    }

    /// The kept controller of a type, or else the first active one in the loaded scenes.
    template <class T>
    static Ref<T> Find() {
        if (s_Root && !s_Controller<T>)
            s_Controller<T> = Scenes::FindFirst<T>();
        return s_Root ? s_Controller<T> : nullptr;
    }

    static inline Ref<MainController> s_Root;
    template <class T>
    static inline Ref<T> s_Controller;
    static inline Ref<Dravik::SaveManager> m_SaveManager;
    static inline int m_OverWriteDailyRewardsDay = -1;

    STATE m_State = STATE::eShowLoadingScreen;
    std::unique_ptr<SceneFlow> m_SceneFlow;
    bool m_LowMemoryDevice = false;
    bool m_bShowDebug = false;
};

} // namespace KVB::Dravik
