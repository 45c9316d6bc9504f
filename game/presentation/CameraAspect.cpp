#include "game/presentation/CameraAspect.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace CleanProject {
namespace {

// The screen's width / height and the framing's, or false (with an error) when either cannot be
// had: an empty screen or a target shape with no size.
bool Aspects(engine::Vector2 target, const char* who, float& screen, float& reference) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!(target.x > 0) || !(target.y > 0) || w <= 0 || h <= 0) {
        engine::Debug::LogErrorf("{}: no aspect to fit (target {} x {}, screen {} x {})", who,
                                 target.x, target.y, w, h);
        return false;
    }
    screen = static_cast<float>(w) / static_cast<float>(h);
    reference = target.x / target.y;
    return true;
}

}  // namespace

float AspectFieldOfView(float screen, float reference) {
    if (screen > reference) return 60 - ((screen - reference) * 60 + 1);
    return (reference - screen) * 60 + 1 + 60;
}

void CameraAspect::Awake() {
    float screen, reference;
    if (!_camera || !Aspects(_targetAspect, "CameraAspect", screen, reference)) return;
    _camera->fieldOfView = AspectFieldOfView(screen, reference);
}

void CameraAspectVirtual::Awake() {
    float screen, reference;
    if (!_camera || !Aspects(_targetAspect, "CameraAspectVirtual", screen, reference)) return;
    _camera->lens.fieldOfView = AspectFieldOfView(screen, reference);
}

}  // namespace CleanProject
