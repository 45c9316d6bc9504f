#include "engine/core/GameObject.h"
#include "game/app/AppInitializer.h"
#include "scenes/GameScenes.h"
#include "scenes/PackagedResources.h"

namespace scenes {

void BuildStartupScene() {
    BuildPublisherSdk();
    auto* root = engine::GameObject::Create("App");
    auto* initializer = root->AddComponent<CleanProject::AppInitializer>();
    initializer->_initializeServices = true;
}

}  // namespace scenes
