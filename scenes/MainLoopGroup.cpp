/*
 * Returns the main loop's first direct child with the given name, or creates that group when no
 * child matches.
 */
#include "scenes/MainLoopGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

engine::Transform* MainLoopGroup(engine::Transform* mainLoop, const char* name) {
    for (engine::Transform* child : mainLoop->children()) {
        if (child->gameObject()->name() == name) return child;
    }
    return engine::GameObject::Create(name, mainLoop)->transform();
}

}  // namespace scenes
