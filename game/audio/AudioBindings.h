#pragma once

namespace engine::automation {
class Registry;
}

namespace CleanProject {

// The "audio" section of the automation snapshot: the two exposed mixer parameters, the
// snapshot last transitioned to, both music sources and the effects pool.
void RegisterAudioBindings(engine::automation::Registry& registry);

}  // namespace CleanProject
