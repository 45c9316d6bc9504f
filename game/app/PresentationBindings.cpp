/*
 * Builds five sections of the state snapshot by looking up live objects and copying their current
 * values into JSON. The section functions are registered as plain function pointers and keep no
 * state, so each call finds its objects anew and follows scene changes. A missing object gives
 * null, for the whole section or for a single field, so a reader can tell an absent part from a
 * value of zero.
 */
#include "game/app/PresentationBindings.h"

#include "engine/automation/Json.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FramingStage.h"
#include "engine/render/Material.h"
#include "engine/render/PerlinNoiseChannel.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/presentation/CameraControllerBase.h"
#include "game/presentation/CameraPostProcessingController.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/WorldParticlesPlayer.h"

namespace hopbrawl {
namespace {

using engine::automation::ColorValue;
using engine::automation::FloatValue;
using engine::automation::Json;
using engine::automation::VectorValue;

// Joins an optional settings block with the function that shows it; a null block gives JSON null.
// T is deduced from both arguments, so a block and a function of different types do not compile.
template <class T>
Json Maybe(const T* part, Json (*show)(const T&)) {
    return part ? show(*part) : Json();
}

// The rig as the camera controller drives it: a part the scene left out shows as null.
Json CameraSection() {
    const auto* controller = engine::FindObjectOfType<CleanProject::CameraControllerBase>();
    const CleanProject::GameCamera* rig = controller ? controller->_data.get() : nullptr;
    // A missing controller and a controller without a rig both end here, so controller needs no
    // further test below.
    if (!rig) return nullptr;
    const engine::VirtualCamera* vcam = rig->_vCamera.get();
    // The noise channel is reached through the virtual camera, so without that camera the fov and
    // both gains are null together.
    const engine::PerlinNoiseChannel* noise = vcam ? vcam->noise() : nullptr;
    const engine::FramingStage* framing = rig->transposer();
    const engine::Camera* cam = rig->_cam.get();
    const engine::Transform* center = controller->_center.get();
    Json shown;
    shown["fov"] = vcam ? FloatValue(vcam->lens.fieldOfView) : Json();
    shown["rotation"] = center ? VectorValue(center->localEulerAngles()) : Json();
    shown["minDistance"] = framing ? FloatValue(framing->minimumDistance) : Json();
    shown["amplitudeGain"] = noise ? FloatValue(noise->amplitudeGain) : Json();
    shown["frequencyGain"] = noise ? FloatValue(noise->frequencyGain) : Json();
    // Only two names are used: a clear mode other than Skybox is shown as SolidColor.
    shown["clear"] =
        cam ? Json(cam->clearFlags == engine::CameraClearFlags::Skybox ? "Skybox" : "SolidColor")
            : Json();
    shown["background"] = cam ? ColorValue(cam->backgroundColor) : Json();
    return shown;
}

// This section has no null case, since the render settings come as a reference.
Json FogSection() {
    const engine::RenderSettings& look = engine::RenderSettings::Current();
    Json shown;
    shown["enabled"] = look.fog;
    shown["color"] = ColorValue(look.fogColor);
    shown["end"] = FloatValue(look.fogEndDistance);
    return shown;
}

// The intensity is read from the skybox material by property name, so a null section means that no
// skybox is set.
Json SkySection() {
    const engine::Material* sky = engine::RenderSettings::Current().skybox.get();
    if (!sky) return nullptr;
    Json shown;
    shown["intensity"] = FloatValue(sky->GetFloat("_Intensity"));
    return shown;
}

// Each setting is a wrapper, and its value member holds what is shown. The enabled flag does not
// filter the numbers, so an effect that is switched off still shows its settings.
Json Bloom(const engine::BloomSettings& s) {
    Json shown;
    shown["enabled"] = s.enabled.value;
    shown["intensity"] = FloatValue(s.intensity.value);
    shown["threshold"] = FloatValue(s.threshold.value);
    shown["softKnee"] = FloatValue(s.softKnee.value);
    return shown;
}

Json AmbientOcclusion(const engine::AmbientOcclusionSettings& s) {
    Json shown;
    shown["enabled"] = s.enabled.value;
    shown["intensity"] = FloatValue(s.intensity.value);
    shown["thickness"] = FloatValue(s.thicknessModifier.value);
    return shown;
}

Json Grading(const engine::ColorGradingSettings& s) {
    Json shown;
    shown["enabled"] = s.enabled.value;
    shown["temperature"] = FloatValue(s.temperature.value);
    shown["tint"] = FloatValue(s.tint.value);
    shown["hueShift"] = FloatValue(s.hueShift.value);
    shown["saturation"] = FloatValue(s.saturation.value);
    shown["contrast"] = FloatValue(s.contrast.value);
    return shown;
}

// The settings the debug tweaks write: those of the post-processing controller's volume.
Json PostSection() {
    const auto* controller =
        engine::FindObjectOfType<CleanProject::CameraPostProcessingController>();
    // Each step passes null on, so the one test of profile covers a missing controller, volume or
    // profile.
    const engine::PostProcessVolume* volume = controller ? controller->_volume.get() : nullptr;
    const engine::PostProcessProfile* profile = volume ? volume->profile.get() : nullptr;
    if (!profile) return nullptr;
    Json shown;
    // A profile without one of these effects gives null for that key alone; the others are still
    // filled in.
    shown["bloom"] = Maybe(profile->TryGetSettings<engine::BloomSettings>(), &Bloom);
    shown["ao"] =
        Maybe(profile->TryGetSettings<engine::AmbientOcclusionSettings>(), &AmbientOcclusion);
    shown["grading"] = Maybe(profile->TryGetSettings<engine::ColorGradingSettings>(), &Grading);
    return shown;
}

Json ParticlesSection() {
    const auto* player = engine::FindObjectOfType<CleanProject::WorldParticlesPlayer>();
    if (!player) return nullptr;
    Json shown;
    // These keys are part of the output, spelling included, so changing one breaks whoever reads
    // it by name.
    shown["_punchTemplate"] = player->punchInstances();
    shown["_smokeBurstTemplate"] = player->smokeBurstInstances();
    shown["_spawnTemplate"] = player->spawnInstances();
    shown["_elimonationTemplate"] = player->elimonationInstances();
    shown["_confettiGO"] = player->confettiPlaying() ? 1 : 0;
    return shown;
}

}  // namespace

void RegisterPresentationBindings(engine::automation::Registry& registry) {
    registry.SetStateSection("camera", &CameraSection);
    registry.SetStateSection("fog", &FogSection);
    registry.SetStateSection("sky", &SkySection);
    registry.SetStateSection("post", &PostSection);
    registry.SetStateSection("particles", &ParticlesSection);
}

}  // namespace hopbrawl
