/*
 * Loads the game and GUI scenes on request and makes the wanted one active when its time comes.
 * Both load calls go through LoadScene, which relies on flags kept by the scene events; those are
 * heard only between OnEnable and OnDisable. Activation runs in coroutines: one waits for a delay,
 * the other until the scene is loaded, and both then activate the scene and stop themselves.
 */
#include "game/app/ScenesManager.h"

#include <memory>

#include "engine/core/SceneManager.h"

namespace CleanProject {

void ScenesManager::OnEnable() {
    engine::SceneManager::sceneLoaded() += {this, &ScenesManager::OnSceneLoaded};
    engine::SceneManager::sceneUnloaded() += {this, &ScenesManager::OnSceneUnloaded};
}

void ScenesManager::OnDisable() {
    engine::SceneManager::sceneLoaded() -= {this, &ScenesManager::OnSceneLoaded};
    engine::SceneManager::sceneUnloaded() -= {this, &ScenesManager::OnSceneUnloaded};
}

void ScenesManager::LoadGameScene(bool setActive, float delay) {
    LoadScene(GAME_SCENE, gameSceneLoaded, _gameScene, setActive, delay);
}

void ScenesManager::LoadGuiScene(bool setActive, float delay) {
    LoadScene(GUI_SCENE, guiSceneLoaded, _guiScene, setActive, delay);
}

void ScenesManager::LoadScene(const std::string& name, bool loaded, engine::Scene stored,
                              bool setActive, float delay) {
    if (loaded) {
        // Already there: it becomes active after the delay, whatever setActive says.
        SetActiveDelayed(stored, delay);
        return;
    }
    engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    // The load has only been started here, so activation has to wait for its end. The delay plays
    // no part on this path.
    if (setActive) SetActiveWhenLoaded(engine::SceneManager::GetSceneByName(name));
}

void ScenesManager::SetActiveWhenLoaded(engine::Scene scene) {
    StartSelfEnding(
        [this, scene](Action call, Action callback) {
            return SetActiveWhenLoaded(scene, std::move(call), std::move(callback));
        },
        scene);
}

void ScenesManager::SetActiveDelayed(engine::Scene scene, float delay) {
    StartSelfEnding(
        [this, delay](Action call, Action callback) {
            return DelayedCall(delay, std::move(call), std::move(callback));
        },
        scene);
}

void ScenesManager::StartSelfEnding(
    const std::function<engine::Routine(Action call, Action callback)>& make, engine::Scene scene) {
    // The stop callback is built before StartCoroutine returns the handle it needs, so both share
    // one heap object that is filled in afterwards.
    auto handle = std::make_shared<engine::RoutineHandle>();
    Action activate = [scene] { engine::SceneManager::SetActiveScene(scene); };
    Action stop = [handle] { handle->Stop(); };
    *handle = StartCoroutine(make(std::move(activate), std::move(stop)));
}

// Taken by value, the parameters live in the coroutine's own frame and outlast the wait. Call has
// to run before Callback, because Callback stops this very routine.
engine::Routine ScenesManager::DelayedCall(float time, Action Call, Action Callback) {
    co_await engine::Seconds(time);
    if (Call) Call();
    if (Callback) Callback();
}

engine::Routine ScenesManager::SetActiveWhenLoaded(engine::Scene scene, Action Call,
                                                   Action Callback) {
    co_await engine::Until([scene] { return scene.isLoaded(); });
    if (Call) Call();
    if (Callback) Callback();
}

void ScenesManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    if (scene.name() == GUI_SCENE) {
        guiSceneLoaded = true;
        _guiScene = scene;
    }
    if (scene.name() == GAME_SCENE) {
        gameSceneLoaded = true;
        _gameScene = scene;
    }
}

// Only the flag is cleared and the stored scene stays behind, so the flag must be checked before
// that scene is used, as LoadScene does.
void ScenesManager::OnSceneUnloaded(engine::Scene scene) {
    if (scene.name() == GUI_SCENE) guiSceneLoaded = false;
    if (scene.name() == GAME_SCENE) gameSceneLoaded = false;
}

}  // namespace CleanProject
