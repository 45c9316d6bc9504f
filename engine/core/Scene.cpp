/*
 * Forwards scene queries and commands to the current engine. A Scene carries only an integer
 * handle, so copies are equal and it is the engine that knows whether the scene is valid, loaded
 * or named. The engine is looked up on each call and nothing is cached here.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

bool Scene::IsValid() const {
    return Engine::Current().SceneIsValid(handle_);
}
bool Scene::isLoaded() const {
    return Engine::Current().SceneIsLoaded(handle_);
}
const std::string& Scene::name() const {
    return Engine::Current().SceneName(handle_);
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return Engine::Current().SceneRoots(handle_);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
void SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode) {
    Engine::Current().LoadSceneAsync(name);
}
void SceneManager::UnloadSceneAsync(Scene scene) {
    Engine::Current().UnloadSceneAsync(scene);
}
Scene SceneManager::GetSceneByName(const std::string& name) {
    return Engine::Current().GetSceneByName(name);
}
Scene SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}
bool SceneManager::SetActiveScene(Scene scene) {
    return Engine::Current().SetActiveScene(scene);
}
int SceneManager::sceneCount() {
    return static_cast<int>(Engine::Current().loadedScenes().size());
}
// The index is a position in the loaded list, from 0 to sceneCount() - 1, and not a handle.
// Outside that range the result is a default Scene, whose handle is 0.
Scene SceneManager::GetSceneAt(int index) {
    // Fetched once, so the bounds check and the lookup use the same list.
    auto scenes = Engine::Current().loadedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size())
               ? scenes[static_cast<size_t>(index)]
               : Scene();
}
// Returned by reference, so listeners attach to the engine's own event and not to a copy.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Engine::Current().sceneLoaded();
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return Engine::Current().sceneUnloaded();
}

}  // namespace engine
