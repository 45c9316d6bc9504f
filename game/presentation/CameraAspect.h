#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

namespace CleanProject {

// The field of view for a screen whose width / height is `screen` when the arena was framed for
// `reference`: narrower on a wider screen, wider on a taller one, so the fight stays in view.
float AspectFieldOfView(float screen, float reference);

// Fits the rendering camera's field of view to the screen's aspect once, when created.
class CameraAspect : public NorboLib::ComponentBase {
  public:
    // Set by the scene.
    engine::Ref<engine::Camera> _camera;
    // The screen shape the camera's framing was chosen on, as width and height (16 x 9, ...).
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
