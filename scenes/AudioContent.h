#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The mixer, the music and effect sources, and the music, effects and haptics controllers,
// as groups of the main loop (after whatever groups exist already).
void BuildAudioContent(engine::Transform* mainLoop);

}  // namespace scenes
