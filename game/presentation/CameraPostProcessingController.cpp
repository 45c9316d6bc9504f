/*
 * Routes debug-panel events to the bloom, ambient occlusion and colour grading settings of one
 * post-processing profile. OnInit fetches the profile and caches a pointer to each effect; until
 * it has run, or where an effect is absent, a tweak only logs a warning. The handlers share one
 * path: an accessor passes the cached pointer through Have, and a non-null result gets the new
 * value. The settings belong to the profile, so whatever else uses that profile sees the change.
 * _subscribed pairs one registration with one removal, which comes at destruction.
 */
#include "game/presentation/CameraPostProcessingController.h"

#include "engine/core/Log.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "game/core/DebugEvents.h"

namespace CleanProject {

using Self = CameraPostProcessingController;

void Self::OnInit() {
    // Replacing _profile can free the old one, and the three cached pointers lead into it, so both
    // paths below must set all of them again: to null without a profile, or from the new one.
    _profile = _volume ? _volume->profile : nullptr;
    if (!_profile) {
        engine::Debug::LogWarning("CameraPostProcessingController: the volume has no profile");
        _bloom = nullptr;
        _ambientOcclusion = nullptr;
        _colorGrading = nullptr;
        return;
    }
    // These are borrowed pointers, kept valid by holding _profile. One is null when the profile
    // lacks that effect, which the accessors deal with at each use.
    _bloom = _profile->TryGetSettings<engine::BloomSettings>();
    _ambientOcclusion = _profile->TryGetSettings<engine::AmbientOcclusionSettings>();
    _colorGrading = _profile->TryGetSettings<engine::ColorGradingSettings>();
}

// The main loop subscribes again each time it is enabled; the handlers are never removed by
// it, so a second subscription would only call each one twice.
void Self::OnSubscribeEvents() {
    if (_subscribed) return;
    _subscribed = true;
    // A handler added here needs its matching line in Unsubscribe, or it would stay registered
    // after the controller is gone.
    DebugEvents::Bloom_IsEnabled += {this, &Self::BloomIsEnabled};
    DebugEvents::Bloom_Intencity += {this, &Self::BloomIntencity};
    DebugEvents::Bloom_Treshold += {this, &Self::BloomTreshold};
    DebugEvents::Bloom_SoftKnee += {this, &Self::BloomSoftKnee};
    DebugEvents::AO_IsEnabled += {this, &Self::AOIsEnabled};
    DebugEvents::AO_Intencity += {this, &Self::AOIntencity};
    DebugEvents::AO_Thickness += {this, &Self::AOThickness};
    DebugEvents::ColorGrading_IsEnabled += {this, &Self::ColorGradingIsEnabled};
    DebugEvents::ColorGrading_Contrast += {this, &Self::ColorGradingContrast};
    DebugEvents::ColorGrading_Saturation += {this, &Self::ColorGradingSaturation};
    DebugEvents::ColorGrading_Temperature += {this, &Self::ColorGradingTemperature};
    DebugEvents::ColorGrading_Tint += {this, &Self::ColorGradingTint};
    DebugEvents::ColorGrading_HueShift += {this, &Self::ColorGradingHueShift};
}

// Left subscribed after it is gone, the next tweak would call into freed memory.
void Self::OnDestroy() {
    Unsubscribe();
}

// Does nothing when the handlers are not registered, as when the controller is destroyed before
// its first subscription. Clearing the flag lets a later OnSubscribeEvents register them again.
void Self::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    DebugEvents::Bloom_IsEnabled -= {this, &Self::BloomIsEnabled};
    DebugEvents::Bloom_Intencity -= {this, &Self::BloomIntencity};
    DebugEvents::Bloom_Treshold -= {this, &Self::BloomTreshold};
    DebugEvents::Bloom_SoftKnee -= {this, &Self::BloomSoftKnee};
    DebugEvents::AO_IsEnabled -= {this, &Self::AOIsEnabled};
    DebugEvents::AO_Intencity -= {this, &Self::AOIntencity};
    DebugEvents::AO_Thickness -= {this, &Self::AOThickness};
    DebugEvents::ColorGrading_IsEnabled -= {this, &Self::ColorGradingIsEnabled};
    DebugEvents::ColorGrading_Contrast -= {this, &Self::ColorGradingContrast};
    DebugEvents::ColorGrading_Saturation -= {this, &Self::ColorGradingSaturation};
    DebugEvents::ColorGrading_Temperature -= {this, &Self::ColorGradingTemperature};
    DebugEvents::ColorGrading_Tint -= {this, &Self::ColorGradingTint};
    DebugEvents::ColorGrading_HueShift -= {this, &Self::ColorGradingHueShift};
}

namespace {

// A tweak of an effect the profile does not hold changes nothing; say so, since the panel
// shows the option all the same.
template <class Settings>
Settings* Have(Settings* settings, const char* effect) {
    if (!settings) {
        // Logged once per tweak, not once per run, so a series of changes to a missing effect
        // repeats it.
        engine::Debug::LogWarningf("CameraPostProcessingController: the profile has no {}", effect);
    }
    return settings;
}

}  // namespace

// The handlers go through these three accessors rather than the fields, which keeps the null check
// and its warning in one place.
engine::BloomSettings* Self::Bloom() {
    return Have(_bloom, "bloom");
}
engine::AmbientOcclusionSettings* Self::AmbientOcclusion() {
    return Have(_ambientOcclusion, "ambient occlusion");
}
engine::ColorGradingSettings* Self::ColorGrading() {
    return Have(_colorGrading, "colour grading");
}

void Self::BloomIsEnabled(bool value) {
    // Switching the effect off leaves its intensity, threshold and soft knee as they are, so
    // switching it on again brings the same look back.
    if (auto* s = Bloom()) s->enabled.value = value;
}
void Self::BloomIntencity(float value) {
    if (auto* s = Bloom()) s->intensity.value = value;
}
void Self::BloomTreshold(float value) {
    if (auto* s = Bloom()) s->threshold.value = value;
}
void Self::BloomSoftKnee(float value) {
    if (auto* s = Bloom()) s->softKnee.value = value;
}
void Self::AOIsEnabled(bool value) {
    if (auto* s = AmbientOcclusion()) s->enabled.value = value;
}
void Self::AOIntencity(float value) {
    if (auto* s = AmbientOcclusion()) s->intensity.value = value;
}
void Self::AOThickness(float value) {
    if (auto* s = AmbientOcclusion()) s->thicknessModifier.value = value;
}
void Self::ColorGradingIsEnabled(bool value) {
    if (auto* s = ColorGrading()) s->enabled.value = value;
}
// Numbers are stored as they arrive, with no clamping here, so the sender has to keep them within
// what the effect accepts.
void Self::ColorGradingContrast(float value) {
    if (auto* s = ColorGrading()) s->contrast.value = value;
}
void Self::ColorGradingSaturation(float value) {
    if (auto* s = ColorGrading()) s->saturation.value = value;
}
void Self::ColorGradingTemperature(float value) {
    if (auto* s = ColorGrading()) s->temperature.value = value;
}
void Self::ColorGradingTint(float value) {
    if (auto* s = ColorGrading()) s->tint.value = value;
}
void Self::ColorGradingHueShift(float value) {
    if (auto* s = ColorGrading()) s->hueShift.value = value;
}

}  // namespace CleanProject
