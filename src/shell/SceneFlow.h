#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

class DravikBoardThemeMetaData;

/// Takes the game from scene to scene behind the cover, one step a frame: into the front end, into the scenes of a
/// board theme with the game scene on top, and back again. The `MainController` owns it and speaks for it.
class SceneFlow : public Owner {
public:
    /// How long the cover takes to fall, and to lift.
    static constexpr float kFadeSeconds = 0.5f;

    /// Sets out for the front end.
    SceneFlow();

    void Step();

    /// A switch that is asked for while scenes load follows on before the cover lifts.
    void SwitchTo(std::string_view sceneName);
    void SwitchTo(std::shared_ptr<const DravikBoardThemeMetaData> theme);
    bool IsShowing(std::string_view sceneName) const;
    /// From the request for another scene until the cover begins to lift from it.
    bool IsBetweenScenes() const;

    /// The theme of the match; none in the front end.
    const std::shared_ptr<const DravikBoardThemeMetaData>& Theme() const { return boardMetaData; }

    void AddObjectsToWaitFor(int count) { m_NumGameObjectsToWaitFinishedLoading += count; }

    /// The pause after each scene that is unloaded, in seconds.
    float unloadYieldTime = 0;

private:
    enum class SceneState { Reset, Preload, Load, Unload, Postload, Ready, Run, UnloadAdditionalScenes };

    void Reset();
    void Preload();
    void Load();
    void Unload();
    void Postload();
    void Ready();
    void Run();
    void UnloadAdditionalScenes();

    void StartBoard();
    void UnloadLastScene();
    bool FreeAssets();
    Routine Yielder(bool loadMetaData);
    bool IsSwitchPending() const { return nextSceneName != currentSceneName; }

    SceneState sceneState = SceneState::Reset;
    /// The scene that is on show, or is being loaded.
    std::string currentSceneName;
    std::string nextSceneName;
    std::shared_ptr<const DravikBoardThemeMetaData> boardMetaData;
    /// The scenes that this switch works through, on the way into a match or out of it.
    std::vector<std::string> m_additionalScenesNames;
    std::vector<AsyncOperation> additionalScenes;
    std::optional<AsyncOperation> sceneLoadTask;
    std::optional<AsyncOperation> unloadsceneLoadTask;
    std::optional<AsyncOperation> resourceUnloadTask;
    int m_NumGameObjectsToWaitFinishedLoading = 0;
    bool m_InitialGameStart = true;
    bool yieldHere = false;
};

} // namespace KVB::Dravik
