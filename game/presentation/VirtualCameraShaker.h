#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentBase.h"

namespace engine {
class PerlinNoiseChannel;
}

namespace CleanProject {

// Timed shakes of the virtual camera beside it: each shake is a routine of its own whose noise
// amplitude falls to nothing over its duration, on scaled game time.
class VirtualCameraShaker : public NorboLib::ComponentBase {
  public:
    virtual void ShakeCamera(float duration, float amplitude, float frequency);
    virtual engine::Routine ShakeCameraCo(float duration, float amplitude, float frequency,
                                          std::function<void()> callback);
    virtual void CameraReset();

    engine::PerlinNoiseChannel* perlin() const { return _perlin.get(); }

  private:
    // The noise channel of the virtual camera on this object, found at the first shake.
    engine::Ref<engine::PerlinNoiseChannel> _perlin;
};

}  // namespace CleanProject
