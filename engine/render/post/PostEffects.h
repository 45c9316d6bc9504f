#pragma once

namespace engine {
class PostChain;
}

namespace engine::post {

// Puts the volume-driven effects into the chain in the order they must run: ambient occlusion
// on the lit world, bloom on the occluded frame, colour grading over both. Needs the window's
// OpenGL context.
void AddPostEffects(PostChain& chain);

}  // namespace engine::post
