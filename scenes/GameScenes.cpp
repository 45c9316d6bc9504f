/*
 * Registers the three scene builders with the engine by name, then passes the same engine on to
 * the packaged resources and debug options.
 */
#include "scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/debug/DebugOptions.h"
#include "scenes/PackagedResources.h"

namespace scenes {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(kStartupScene, &BuildStartupScene);
    engine.RegisterScene("Game", &BuildGameScene);
    engine.RegisterScene("GUI", &BuildGuiScene);
    RegisterPackagedResources(engine);
    DebugOptions::InstallStartup(engine);
}

}  // namespace scenes
