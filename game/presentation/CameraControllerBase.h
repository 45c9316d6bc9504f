#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/core/ControllerBase.h"

namespace engine {
class Transform;
}

namespace CleanProject {

class GameCamera;
class Player;

// Ties the camera to events: a shake on every punch, and the debug panel's field of view,
// angle and background tweaks.
class CameraControllerBase : public ControllerBase {
  public:
    // Set by the scene.
    engine::Ref<GameCamera> _data;
    engine::Ref<engine::Transform> _center;  // the rig's pivot; the angle tweaks turn it

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    void OnLateTick(float dt) override;

    void OnPunch(Player* player, engine::Vector3 position);
    void BackgroundColorChaged(engine::Color color);
    void ChangeFOV(int value);
    void ChangeCameraX(int value);
    void ChangeCameraY(int value);
    void ChangeCameraZ(int value);
    void ResetCameraAngle();
};

}  // namespace CleanProject
