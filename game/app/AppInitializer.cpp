#include "game/app/AppInitializer.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/app/ScenesManager.h"

namespace CleanProject {

void AppInitializer::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (_initializeServices) InitializeServeices();
    LoadGame();
    engine::Application::SetTargetFrameRate(60);
}

void AppInitializer::InitializeServeices() {}

void AppInitializer::LoadGame() {
    if (ScenesManager* scenes = ScenesManager::Instance()) {
        scenes->LoadGameScene(true, 0);
        scenes->LoadGuiScene(false, 0);
    }
}

}  // namespace CleanProject
