#include "scenes/GameScenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(kStartupScene, &BuildStartupScene);
    engine.RegisterScene("Game", &BuildGameScene);
    engine.RegisterScene("GUI", &BuildGuiScene);
}

}  // namespace scenes
