/*
 * Keeps the names, loaded flags and handles of two scenes, with calls to load them or make them
 * active. The scene event handlers write the flags and handles, and the load calls read them to
 * choose between loading and activating.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/core/Singleton.h"

namespace CleanProject {

// Loads the game's scenes additively and makes the game scene the active one.
class ScenesManager : public Singleton<ScenesManager> {
  public:
    using Action = std::function<void()>;

    std::string GUI_SCENE = "GUI";
    std::string GAME_SCENE = "Game";
    // Set when the scene event arrives, not when the load is requested, so it is still false while
    // a load runs.
    bool gameSceneLoaded = false;
    bool guiSceneLoaded = false;

    void LoadGameScene(bool setActive, float delay);
    void LoadGuiScene(bool setActive, float delay);
    void SetActiveWhenLoaded(engine::Scene scene);
    void SetActiveDelayed(engine::Scene scene, float delay);

    engine::Routine DelayedCall(float time, Action Call, Action Callback);
    // This overload is the waiting routine itself; the one without callbacks starts it.
    engine::Routine SetActiveWhenLoaded(engine::Scene scene, Action Call, Action Callback);

    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene scene);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void LoadScene(const std::string& name, bool loaded, engine::Scene stored, bool setActive,
                   float delay);
    // Starts a routine whose callback stops the routine's own handle.
    void StartSelfEnding(const std::function<engine::Routine(Action call, Action callback)>& make,
                         engine::Scene scene);

    // Meaningful only while the matching loaded flag is true.
    engine::Scene _gameScene;
    engine::Scene _guiScene;
};

}  // namespace CleanProject
