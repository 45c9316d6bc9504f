#pragma once

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace scenes {

struct Fighters;

// The look of the arena: the camera rig that drives the rendering camera and frames both
// fighters, the sky, the fog, the camera's post-processing volume, the confetti rig, and the
// four presentation controllers under the grouping object "Presentation" of the main loop.
void BuildPresentationContent(engine::Transform* mainLoop, engine::Camera* camera,
                              const Fighters& fighters);

}  // namespace scenes
