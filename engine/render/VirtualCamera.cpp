/*
 * Poses the rig once per late update and hands the result to its output camera. A framing stage
 * replaces the transform's position; a noise channel then offsets only the shot. The shot pose is
 * stored even when no camera is set.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FramingStage.h"
#include "engine/render/PerlinNoiseChannel.h"

namespace engine {

FramingStage* VirtualCamera::framing() const {
    return GetComponent<FramingStage>();
}

PerlinNoiseChannel* VirtualCamera::noise() const {
    return GetComponent<PerlinNoiseChannel>();
}

void VirtualCamera::LateUpdate() {
    const float dt = static_cast<float>(Time::deltaTime());
    Camera* camera = output.get();
    // With no output camera, framing still needs an aspect, so it assumes a square view.
    const float aspect = camera ? camera->aspect() : 1.0f;
    Quaternion rotation = transform()->rotation();
    Vector3 position = transform()->position();
    if (FramingStage* stage = framing()) {
        position = stage->Place(rotation, lens.fieldOfView, aspect, dt);
        // The rig's own transform follows the framed (steady) pose; only the shot shakes.
        transform()->SetPosition(position);
    }
    if (PerlinNoiseChannel* shake = noise()) {
        shake->Advance(dt);
        // The offset is turned by the still unshaken rotation, so this must come before the
        // rotation changes.
        position += rotation * shake->positionOffset();
        rotation = rotation * Quaternion::Euler(shake->rotationOffset());
    }
    shotPosition_ = position;
    shotRotation_ = rotation;
    if (!camera) return;
    camera->transform()->SetPosition(position);
    camera->transform()->SetRotation(rotation);
    camera->fieldOfView = lens.fieldOfView;
}

}  // namespace engine
