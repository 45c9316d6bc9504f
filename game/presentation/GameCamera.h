#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"

namespace engine {
class Camera;
class VirtualCamera;
class FramingStage;
}  // namespace engine

namespace CleanProject {

class VirtualCameraShaker;

// The camera rig's operations: lens, framing offsets, clear mode and shakes. Every frame of
// live play it moves the framing stage's minimum distance out a little, up to 50.
class GameCamera : public NorboLib::ComponentBase {
  public:
    static constexpr float kDriftPerSecond = 20;
    static constexpr float kDriftLimit = 50;

    // Set by the scene.
    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::VirtualCamera> _vCamera;
    engine::Ref<VirtualCameraShaker> _shaker;

    void Init();
    // Absolute: the lens is 60 + val whatever it was.
    void AddFov(float val);
    void SetViewOffeset(float val);
    void SetXOffeset(engine::Vector3 dir);
    void ShakeCamera(float duration, float amplitude, float frequency);
    void SetSkyboxBakcground();
    void SetBackgroundColor(engine::Color color);

    engine::FramingStage* transposer() const { return _transposer.get(); }

  protected:
    void Update() override;

  private:
    engine::Ref<engine::FramingStage> _transposer;
    float _initialFov = 60;
};

}  // namespace CleanProject
