#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The mixer, the music and effect sources, and the music and effects controllers, as the
// group "Audio" of the main loop, after the groups that exist already.
void BuildAudioContent(engine::Transform* mainLoop);

}  // namespace scenes
