#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

// The scene the engine opens first; it starts everything else.
inline const std::string kStartupScene = "Startup";

// Makes the start-up, "Game" and "GUI" scenes and the packaged resources known to the engine.
void RegisterGameScenes(engine::Engine& engine);

void BuildStartupScene();
void BuildGameScene();
void BuildGuiScene();

}  // namespace scenes
