/*
 * Carries out camera changes for its callers and drifts the framing distance by itself during
 * play. Init has to come first, since the offset methods and the drift work on the framing stage
 * it looks up.
 */
#include "game/presentation/GameCamera.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FramingStage.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/GameEvents.h"
#include "game/presentation/VirtualCameraShaker.h"

namespace CleanProject {

using engine::Vector3;

void GameCamera::Init() {
    _transposer = _vCamera ? _vCamera->framing() : nullptr;
}

void GameCamera::AddFov(float val) {
    _vCamera->lens.fieldOfView = _initialFov + val;
}

void GameCamera::SetViewOffeset(float val) {
    // The lens is set outright but the offset adds up: 10 gives 70 and raises the offset by 0.5 on
    // each call.
    _vCamera->lens.fieldOfView = 60 + val;
    _transposer->trackedObjectOffset += Vector3::up() * (val * 0.05f);
}

void GameCamera::SetXOffeset(Vector3 dir) {
    // A direction with no sideways part counts as right.
    const float s = Vector3::Dot(dir, Vector3::right()) < 0 ? -1.0f : 1.0f;
    _transposer->trackedObjectOffset += Vector3::right() * 2 * s;
}

void GameCamera::ShakeCamera(float duration, float amplitude, float frequency) {
    _shaker->ShakeCamera(duration, amplitude, frequency);
}

void GameCamera::SetSkyboxBakcground() {
    _cam->clearFlags = engine::CameraClearFlags::Skybox;
}

void GameCamera::SetBackgroundColor(engine::Color color) {
    _cam->clearFlags = engine::CameraClearFlags::SolidColor;
    _cam->backgroundColor = color;
}

void GameCamera::Update() {
    engine::FramingStage* stage = _transposer.get();
    if (GameEvents::cantPlay() || !stage) return;
    // From 10, the drift takes two seconds to reach 50; the last step may pass it slightly.
    if (stage->minimumDistance < kDriftLimit) {
        stage->minimumDistance += static_cast<float>(engine::Time::deltaTime()) * kDriftPerSecond;
    }
}

}  // namespace CleanProject
