#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"

namespace engine::post {

// The settings of kind T that the frame gets: those of the active volume's profile while that
// effect is on, else none (and the effect's pass is skipped).
template <class T>
const T* ActiveEffect() {
    const PostProcessVolume* volume = PostProcessVolume::active();
    if (!volume || !volume->profile) return nullptr;
    const T* settings = volume->profile->TryGetSettings<T>();
    return settings && settings->IsEnabled() ? settings : nullptr;
}

// A setting as a shader may take it: the renderer's default when the profile does not override
// it, clamped to the range the effect is made for, and the default again for a value that is
// not a number (a debug tweak can write anything; a NaN would blank the whole frame).
inline float Setting(const ParameterOverride<float>& parameter, float fallback, float lo,
                     float hi) {
    const float v = parameter.Or(fallback);
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace engine::post
