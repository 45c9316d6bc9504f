/*
 * Turns game and debug-panel events into changes of the camera rig. OnInit lets the rig look up
 * its framing stage, and the subscribe and unsubscribe pair decides when the handlers are live.
 * Lens, shake and background go through _data, while the angle tweaks turn _center directly. A
 * background change also writes the scene-wide fog colour, which ColorControllerBase eases towards
 * its own target as well.
 */
#include "game/presentation/CameraControllerBase.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "game/core/DebugEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/presentation/GameCamera.h"

namespace CleanProject {
namespace {

// Below this sum of r + g + b a chosen background counts as none, and the sky shows.
constexpr float kSkyboxThreshold = 0.05f;
constexpr engine::Color kSkyboxFog{1, 0.835f, 0.803f, 1};

}  // namespace

void CameraControllerBase::OnInit() {
    _data->Init();
}

void CameraControllerBase::OnSubscribeEvents() {
    GameplayEvents::OnPunch += {this, &CameraControllerBase::OnPunch};
    DebugEvents::BackgroundColorChaged += {this, &CameraControllerBase::BackgroundColorChaged};
    DebugEvents::ChangeFOV += {this, &CameraControllerBase::ChangeFOV};
    DebugEvents::ChangeCameraX += {this, &CameraControllerBase::ChangeCameraX};
    DebugEvents::ChangeCameraY += {this, &CameraControllerBase::ChangeCameraY};
    DebugEvents::ChangeCameraZ += {this, &CameraControllerBase::ChangeCameraZ};
    DebugEvents::ResetCameraAngle += {this, &CameraControllerBase::ResetCameraAngle};
}

// Each line needs the same event, object and method as its twin in OnSubscribeEvents, or that
// handler stays registered.
void CameraControllerBase::OnUnsubscribeEvents() {
    GameplayEvents::OnPunch -= {this, &CameraControllerBase::OnPunch};
    DebugEvents::BackgroundColorChaged -= {this, &CameraControllerBase::BackgroundColorChaged};
    DebugEvents::ChangeFOV -= {this, &CameraControllerBase::ChangeFOV};
    DebugEvents::ChangeCameraX -= {this, &CameraControllerBase::ChangeCameraX};
    DebugEvents::ChangeCameraY -= {this, &CameraControllerBase::ChangeCameraY};
    DebugEvents::ChangeCameraZ -= {this, &CameraControllerBase::ChangeCameraZ};
    DebugEvents::ResetCameraAngle -= {this, &CameraControllerBase::ResetCameraAngle};
}

void CameraControllerBase::OnLateTick(float /*dt*/) {}

void CameraControllerBase::OnPunch(Player* /*player*/, engine::Vector3 /*position*/) {
    // The shaker's gain is the time left times the amplitude, so it starts at 0.5 x 4 = 2, is 1
    // after a quarter second and then fades to 0.
    _data->ShakeCamera(0.5f, 4, 0.3f);
}

void CameraControllerBase::BackgroundColorChaged(engine::Color color) {
    engine::RenderSettings& scene = engine::RenderSettings::Current();
    // Alpha does not count: 0.01 in each channel sums to 0.03 and brings the sky back, while 0.02
    // in each sums to 0.06 and becomes a solid colour.
    if (color.r + color.g + color.b < kSkyboxThreshold) {
        _data->SetSkyboxBakcground();
        scene.fogColor = kSkyboxFog;
    } else {
        _data->SetBackgroundColor(color);
        // Fog in the background's own colour lets distant geometry fade into it.
        scene.fogColor = color;
    }
}

void CameraControllerBase::ChangeFOV(int value) {
    _data->AddFov(static_cast<float>(value));
}

// The value is the new angle itself, not a step. The other two angles are read back first because
// the setter takes all three at once.
void CameraControllerBase::ChangeCameraX(int value) {
    const engine::Vector3 e = _center->localEulerAngles();
    _center->SetLocalEulerAngles({static_cast<float>(value), e.y, e.z});
}

void CameraControllerBase::ChangeCameraY(int value) {
    const engine::Vector3 e = _center->localEulerAngles();
    _center->SetLocalEulerAngles({e.x, static_cast<float>(value), e.z});
}

void CameraControllerBase::ChangeCameraZ(int value) {
    const engine::Vector3 e = _center->localEulerAngles();
    _center->SetLocalEulerAngles({e.x, e.y, static_cast<float>(value)});
}

void CameraControllerBase::ResetCameraAngle() {
    _center->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace CleanProject
