#pragma once

#include "engine/core/Vector3.h"

namespace engine {

namespace gl {
class QuadBatch;
}

// Every live particle of the enabled, active particle systems as quads facing the camera, in
// the batch that is begun with the world's view: their colour, size and spin as they are now.
// right and up are the camera's axes in the world.
void AddParticleQuads(gl::QuadBatch& batch, Vector3 right, Vector3 up);

}  // namespace engine
