#include "engine/core/GameObject.h"
#include "game/app/AppInitializer.h"
#include "scenes/GameScenes.h"

namespace scenes {

void BuildStartupScene() {
    auto* root = engine::GameObject::Create("App");
    auto* initializer = root->AddComponent<CleanProject::AppInitializer>();
    initializer->_initializeServices = true;
}

}  // namespace scenes
