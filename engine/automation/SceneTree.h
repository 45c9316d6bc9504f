#pragma once

#include "engine/automation/Json.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::automation {

// One object and everything under it: {"name","active","components","children"}. `active` is
// the object's own switch; `components` holds the components' type names, transform first.
Json DumpObject(const GameObject& object);

// Every loaded scene in load order, then the persistent scene, each {"name","objects"}.
Json DumpScenes(const Engine& engine);

}  // namespace engine::automation
