#include "game/presentation/VirtualCameraShaker.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PerlinNoiseChannel.h"
#include "engine/render/VirtualCamera.h"

namespace CleanProject {
namespace {

// The elapsed time sums single frame steps; without slack, thirty steps of 1/60 s can fall
// short of half a second by a rounding error and cost a whole frame.
constexpr double kElapsedSlack = 1e-6;

}  // namespace

void VirtualCameraShaker::ShakeCamera(float duration, float amplitude, float frequency) {
    if (!_perlin) {
        if (const auto* vcam = GetComponent<engine::VirtualCamera>()) _perlin = vcam->noise();
    }
    // The shake ends by itself when its time is out; all it leaves to do is the reset. (A
    // callback this small is kept inside the routine, so a shake costs no allocation.)
    StartCoroutine(ShakeCameraCo(duration, amplitude, frequency, [this] { CameraReset(); }));
}

engine::Routine VirtualCameraShaker::ShakeCameraCo(float duration, float amplitude, float frequency,
                                                   std::function<void()> callback) {
    double elapsed = 0;
    while (elapsed + kElapsedSlack < duration) {
        if (engine::PerlinNoiseChannel* noise = _perlin.get()) {
            noise->amplitudeGain = (duration - static_cast<float>(elapsed)) * amplitude;
            noise->frequencyGain = frequency;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (callback) callback();
}

void VirtualCameraShaker::CameraReset() {
    engine::PerlinNoiseChannel* noise = _perlin.get();
    if (!noise) return;
    noise->amplitudeGain = 0;
    noise->frequencyGain = 0;
}

}  // namespace CleanProject
