#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes are built by code: a builder registered under a scene's name creates its objects.
class SceneManager {
  public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);

    // Completes in a later frame. A name that is no scene logs an error and loads nothing.
    static void LoadSceneAsync(const std::string& name,
                               LoadSceneMode mode = LoadSceneMode::Additive);
    static void UnloadSceneAsync(Scene scene);
    // A scene requested or loaded under that name; invalid if there is none.
    static Scene GetSceneByName(const std::string& name);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static int sceneCount();
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
};

}  // namespace engine
