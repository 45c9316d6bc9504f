#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class FramingStage;
class PerlinNoiseChannel;

struct LensSettings {
    float fieldOfView = 60;  // vertical, degrees
};

// A camera rig that drives a rendering camera after every other update of the frame: it faces
// the way its own transform faces (so turning a parent pivot turns the view), is placed by the
// framing stage on its object when there is one, and is shaken by the noise channel on its
// object when there is one. The rendering camera takes its pose and lens.
class VirtualCamera : public Behaviour {
  public:
    LensSettings lens;
    // Set by the scene: the camera it drives.
    Ref<Camera> output;

    FramingStage* framing() const;
    PerlinNoiseChannel* noise() const;

    // The pose given to the rendering camera in the last late update, noise included.
    Vector3 shotPosition() const { return shotPosition_; }
    Quaternion shotRotation() const { return shotRotation_; }

  protected:
    void LateUpdate() override;

  private:
    Vector3 shotPosition_;
    Quaternion shotRotation_;
};

}  // namespace engine
