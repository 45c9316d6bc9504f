#include "game/presentation/CameraAspect.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace CleanProject {
namespace {

// The screen's aspect and the one the scene was laid out for, or nothing (with an error) when
// either is unusable.
bool Aspects(engine::Vector2 target, const char* who, float& s, float& t) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!(target.x > 0) || !(target.y > 0) || w <= 0 || h <= 0) {
        engine::Debug::LogErrorf("{}: no aspect to fit (target {} x {}, screen {} x {})", who,
                                 target.x, target.y, w, h);
        return false;
    }
    s = static_cast<float>(w) / static_cast<float>(h);
    t = target.x / target.y;
    return true;
}

}  // namespace

float AspectFieldOfView(float s, float t) {
    if (s > t) return 60 - ((s - t) * 60 + 1);
    return (t - s) * 60 + 1 + 60;
}

void CameraAspect::Awake() {
    float s, t;
    if (!_camera || !Aspects(_targetAspect, "CameraAspect", s, t)) return;
    _camera->fieldOfView = AspectFieldOfView(s, t);
}

void CameraAspectVirtual::Awake() {
    float s, t;
    if (!_camera || !Aspects(_targetAspect, "CameraAspectVirtual", s, t)) return;
    _camera->lens.fieldOfView = AspectFieldOfView(s, t);
}

}  // namespace CleanProject
