/*
 * Keeps keys sorted with at most one per time, and reads values between them as cubic Hermite
 * segments. The constructor and both factories add their keys through AddKey, which upholds that
 * order; Evaluate depends on it for its binary search and for a segment length that is never zero.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool Drawable(const Keyframe& k) {
    // Tangents may be infinite (steps) but not NaN.
    return std::isfinite(k.time) && std::isfinite(k.value) && !std::isnan(k.inTangent) &&
           !std::isnan(k.outTangent);
}

void WarnUndrawable(const Keyframe& k) {
    Debug::LogWarningf("animation curve key (time {}, value {}, tangents {} / {}) dropped", k.time,
                       k.value, k.inTangent, k.outTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) {
        if (Drawable(k)) {
            // When two keys share a time, the later one in the input wins.
            AddKey(k);
        } else {
            WarnUndrawable(k);
        }
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    const float span = timeEnd - timeStart;
    // From (0, 0) to (2, 10) the slope is 5. With a zero span the slope is 0 instead of a division
    // by zero, and the second key replaces the first, leaving a constant valueEnd.
    const float slope = span == 0 ? 0 : (valueEnd - valueStart) / span;
    return AnimationCurve(
        {{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    // Flat tangents at both ends make the S: from 0 to 1, a quarter of the way reads 0.15625.
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!Drawable(key)) {
        WarnUndrawable(key);
        return -1;
    }
    // Finds the first key not earlier than the new one, which is either the key to replace or the
    // place to insert before.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // The negated test also catches NaN, which would fail a plain <= and go on to the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The time now lies strictly before the last key and after the first, so a key exists on both
    // sides.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float span = b.time - a.time;
    // Tangents are per unit of time while s runs from 0 to 1, hence the scaling by the segment's
    // length.
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;

    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The four weights blend the end values and scaled slopes. At s = 0.5 they are 0.5, 0.125, 0.5
    // and -0.125, so values 0 and 10 with flat slopes read 5.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * m1;
}

}  // namespace engine
