#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class MeshShape { Cube, Sphere, Capsule, Quad };

// What an object looks like: a unit shape scaled by its transform, in one colour. The scene
// builders set it; the renderer draws it.
class MeshRenderer : public Behaviour {
  public:
    MeshShape shape = MeshShape::Cube;
    Color color = Color::white();
    bool castShadows = true;
};

}  // namespace engine
