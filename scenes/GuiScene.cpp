#include "engine/core/GameObject.h"
#include "scenes/GameScenes.h"

namespace scenes {

void BuildGuiScene() {
    engine::GameObject::Create("GUI");
}

}  // namespace scenes
