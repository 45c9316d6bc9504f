#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
}

// One selectable look of a fighter: its model under the fighter and its portrait.
struct SkinData {
    std::string _id;
    engine::Ref<engine::GameObject> _skin;
    const engine::Sprite* _sprite = nullptr;

    const std::string& id() const { return _id; }
    engine::GameObject* skin() const { return _skin.get(); }
    const engine::Sprite* sprite() const { return _sprite; }
};
