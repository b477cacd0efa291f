/*
 * Changes scenes as a state machine in which each Step runs the handler of the present state.
 * SwitchTo only records a wish; the states notice that nextSceneName and currentSceneName differ
 * and act when it suits them. The usual circle is Run, Reset, Preload, Load, Unload, Postload,
 * Ready, Run, and a match goes through Preload and Load twice, first for the theme's scenes and
 * then for the game scene. The way back to the front end can lead through UnloadAdditionalScenes,
 * which a timed routine leaves, not Step.
 */
#include "shell/SceneFlow.h"

#include "board/characters/CharacterController.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/SceneCovers.h"
#include "shell/UIController.h"

namespace KVB::Dravik {
namespace {

Ref<UI::SimpleSceneTransition> Cover() {
    return MainController::UI()->FindUI<UI::SimpleSceneTransition>();
}

// A missing cover counts as one at rest, so the states that wait for it go on without it.
bool IsCoverMoving() {
    const Ref<UI::SimpleSceneTransition> cover = Cover();
    return cover && cover->IsRunning();
}

} // namespace

// The current name is still empty, so this switch is pending from the start and the initial Reset
// state takes it up.
SceneFlow::SceneFlow() : nextSceneName(MainController::kFrontEndScene) {}

void SceneFlow::SwitchTo(std::string_view sceneName) {
    if (sceneName == currentSceneName)
        return;
    nextSceneName = sceneName;
    // Without a theme, Preload does not start a board.
    boardMetaData = nullptr;
}

void SceneFlow::SwitchTo(std::shared_ptr<const DravikBoardThemeMetaData> theme) {
    if (!theme || theme->m_BoardName == currentSceneName)
        return;
    nextSceneName = MainController::kGameScene;
    boardMetaData = std::move(theme);
}

// False while the cover is still lifting, because that is the Ready state.
bool SceneFlow::IsShowing(std::string_view sceneName) const {
    return sceneState == SceneState::Run && sceneName == currentSceneName && !IsSwitchPending();
}

bool SceneFlow::IsBetweenScenes() const {
    return IsSwitchPending() || (sceneState != SceneState::Ready && sceneState != SceneState::Run);
}

void SceneFlow::Step() {
    switch (sceneState) {
    case SceneState::Reset: return Reset();
    case SceneState::Preload: return Preload();
    case SceneState::Load: return Load();
    case SceneState::Unload: return Unload();
    case SceneState::Postload: return Postload();
    case SceneState::Ready: return Ready();
    case SceneState::Run: return Run();
    case SceneState::UnloadAdditionalScenes: return UnloadAdditionalScenes();
    }
}

void SceneFlow::Reset() {
    // The cover moves on scaled time, which the scene that is going must not hold still.
    Time::SetPaused(false);
    // Run has set the cover falling; nothing is replaced until it has come to rest.
    if (IsCoverMoving())
        return;
    if (!m_InitialGameStart)
        MainController::ShowLoadingScreen(false);
    // The wish becomes the current scene only here, so a SwitchTo during the load shows up as a
    // new difference.
    currentSceneName = nextSceneName;
    additionalScenes.clear();
    // Load takes a missing task to mean that the theme's scenes are still on their way, so an old
    // one must not stay.
    sceneLoadTask.reset();
    sceneState = SceneState::Preload;
}

// Where no branch applies, the state stays as it is and the next step tries again; the front end
// waits like this for the characters.
void SceneFlow::Preload() {
    m_NumGameObjectsToWaitFinishedLoading = 0;
    m_additionalScenesNames.clear();
    if (IsSwitchPending()) {
        sceneState = SceneState::Reset;
    } else if (boardMetaData && additionalScenes.empty()) {
        StartBoard();
    } else if (currentSceneName != MainController::kFrontEndScene) {
        Bus().SendEvent("StartGameButtonPressed");
        sceneLoadTask = Scenes::LoadAsync(currentSceneName, Scenes::Mode::Additive);
        sceneState = SceneState::Load;
    } else if (Scenes::Names().size() > 1) {
        m_additionalScenesNames = Scenes::Names();
        UnloadLastScene();
        sceneState = SceneState::UnloadAdditionalScenes;
    } else if (MainController::Characters()->State() == CharacterController::STATE::eFinished) {
        // The front end builds its pages from the characters as it loads.
        sceneLoadTask = Scenes::LoadAsync(currentSceneName);
        sceneState = SceneState::Load;
    }
}

// Leaves the state at Preload when it turns to the front end, so that the next step finds the
// pending switch and goes to Reset. A saved match is continued without the intro scenes.
void SceneFlow::StartBoard() {
    std::vector<std::string>& names = m_additionalScenesNames;
    if (!MainController::SaveManager()->IsLoadingFromSave())
        names = boardMetaData->m_AddAllIntroScenes;
    else if (!MainController::SaveManager()->VerifySavedMatch())
        return; // it has asked for the front end, and no scene of the match need ever meet the damage
    names.insert(names.end(), boardMetaData->m_AddAllCoreScenes.begin(), boardMetaData->m_AddAllCoreScenes.end());

    if (names.empty()) {
        Log::Error("[MainController] The board {} has no scenes", boardMetaData->m_BoardId);
        return SwitchTo(MainController::kFrontEndScene);
    }
    additionalScenes.push_back(Scenes::LoadAsync(names.front()));
    sceneState = SceneState::Load;
}

// Starts one scene at a time, each after the one before is done. With three names, StartBoard
// starts the first, this adds the second and third, and then returns to Preload. That clears the
// names but keeps additionalScenes, so it goes on to the game scene, whose task ends the second
// pass.
void SceneFlow::Load() {
    if (!additionalScenes.empty() && !additionalScenes.back().IsDone())
        return;
    if (additionalScenes.size() < m_additionalScenesNames.size())
        additionalScenes.push_back(
            Scenes::LoadAsync(m_additionalScenesNames[additionalScenes.size()], Scenes::Mode::Additive));
    else if (!sceneLoadTask)
        sceneState = SceneState::Preload; // the theme is in, and the game scene comes next
    else if (sceneLoadTask->IsDone())
        sceneState = SceneState::Unload;
}

void SceneFlow::Unload() {
    // Objects that report themselves through AddObjectsToWaitFor hold the cover down until their
    // count is back at zero, unless another scene is wanted by now.
    if (!FreeAssets() || (m_NumGameObjectsToWaitFinishedLoading > 0 && !IsSwitchPending()))
        return;
    Bus().LogActiveEventListeners();
    resourceUnloadTask.reset();
    sceneState = IsSwitchPending() ? SceneState::Reset : SceneState::Postload;
}

void SceneFlow::Postload() {
    if (const Ref<UI::SimpleSceneTransition> cover = Cover()) {
        if (const auto indicator = MainController::UI()->FindUI<UI::MainGameLoadingIndicator>())
            indicator->Hide();
        cover->FadeOut(kFadeSeconds);
    }
    sceneState = SceneState::Ready;
}

void SceneFlow::Ready() {
    if (IsCoverMoving())
        return;
    m_InitialGameStart = false;
    sceneState = SceneState::Run;
}

void SceneFlow::Run() {
    if (!IsSwitchPending())
        return;
    if (const Ref<UI::SimpleSceneTransition> cover = Cover())
        cover->FadeIn(kFadeSeconds, kBlack);
    sceneState = SceneState::Reset;
}

// Unloads from the back of the list, with a pause after each scene. For A, B, C it unloads C, then
// B, then tries A; with one name left it goes on to free assets, and calls itself finished by
// starting the long Yielder.
void SceneFlow::UnloadAdditionalScenes() {
    if (yieldHere)
        return;
    if (unloadsceneLoadTask && unloadsceneLoadTask->IsDone() && m_additionalScenesNames.size() > 1) {
        m_additionalScenesNames.pop_back();
        return UnloadLastScene();
    }
    // The engine keeps the last scene. That one, and any that was slow to go, makes way for the front end.
    unloadsceneLoadTask.reset();
    m_additionalScenesNames.clear();
    if (FreeAssets())
        Routines::Start(*this, Yielder(true));
}

void SceneFlow::UnloadLastScene() {
    unloadsceneLoadTask = Scenes::UnloadAsync(m_additionalScenesNames.back());
    Routines::Start(*this, Yielder(false));
}

/// Starts to free what nothing holds, and tells whether that is done.
bool SceneFlow::FreeAssets() {
    // The task is kept so that later steps ask after the same one. It must be reset once done, or
    // the next switch would take the old result for its own.
    if (!resourceUnloadTask)
        resourceUnloadTask = Resources::UnloadUnused();
    return resourceUnloadTask->IsDone();
}

// Holds UnloadAdditionalScenes still through yieldHere. With loadMetaData it waits three times, so
// an unloadYieldTime of 0.5 makes 1.5 seconds before the front end starts to load.
Routine SceneFlow::Yielder(bool loadMetaData) {
    yieldHere = true;
    co_await Seconds(unloadYieldTime);
    if (loadMetaData) {
        co_await Seconds(unloadYieldTime);
        Bus().SendEvent("MainMenuLoading");
        co_await Seconds(unloadYieldTime);
        resourceUnloadTask.reset();
        sceneLoadTask = Scenes::LoadAsync(currentSceneName);
        sceneState = SceneState::Load;
    }
    yieldHere = false;
}

} // namespace KVB::Dravik
