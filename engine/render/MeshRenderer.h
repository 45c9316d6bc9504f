#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLists.h"

namespace engine {

enum class MeshShape { Cube, Sphere, Capsule, Quad };

// What an object looks like: a unit shape scaled by its transform (a cube and a quad of side 1,
// a sphere of diameter 1, a capsule 1 wide and 2 tall), in one colour. The scene builders set
// it; the renderer draws it. With a material, the material's colour is drawn instead, so one
// tween of a shared material recolours every object that shows it.
class MeshRenderer : public Behaviour {
  public:
    MeshShape shape = MeshShape::Cube;
    Color color = Color::white();
    bool castShadows = true;
    // Whether blob shadows land on it (cubes only: floors, platforms).
    bool receiveShadows = true;
    std::shared_ptr<Material> sharedMaterial;
    // The radius of a soft dark disc on the surface below it (0: none), smaller and fainter
    // the higher it is, so a hopping fighter's height reads at a glance.
    float blobShadowRadius = 0;

    Color drawnColor() const { return sharedMaterial ? sharedMaterial->color : color; }

  protected:
    void OnEnable() override { Enabled<MeshRenderer>::Add(this); }
    void OnDisable() override { Enabled<MeshRenderer>::Remove(this); }
};

}  // namespace engine
