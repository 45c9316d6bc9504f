#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

namespace CleanProject {

// The field of view that fits a screen of aspect s (width / height) to a scene laid out for
// aspect t: narrower when the screen is wider than that, wider when it is taller.
float AspectFieldOfView(float s, float t);

// Fits the rendering camera's field of view to the screen's aspect once, when created.
class CameraAspect : public NorboLib::ComponentBase {
  public:
    // Set by the scene.
    engine::Ref<engine::Camera> _camera;
    // Width and height units of the aspect the scene was laid out for.
    engine::Vector2 _targetAspect;

  protected:
    void Awake() override;
};

// The same for a virtual camera's lens.
class CameraAspectVirtual : public NorboLib::ComponentBase {
  public:
    engine::Ref<engine::VirtualCamera> _camera;
    engine::Vector2 _targetAspect;

  protected:
    void Awake() override;
};

}  // namespace CleanProject
