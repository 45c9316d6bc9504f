#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The grouping object of that name under the main loop's object, made (last) when there is none.
// The loop runs the groups' controllers in the order of the groups.
engine::Transform* MainLoopGroup(engine::Transform* mainLoop, const char* name);

}  // namespace scenes
