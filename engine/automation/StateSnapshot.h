#pragma once

#include "engine/automation/Json.h"

namespace engine {
class Engine;
}

namespace engine::automation {

class Registry;

// What the `state` command answers: the clocks, then every section the game registered, in
// order. Throws CommandError naming the section that failed.
Json StateSnapshot(Engine& engine, const Registry& registry);

}  // namespace engine::automation
