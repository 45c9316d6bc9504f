/*
 * Works out where a camera must stand for a group of targets to fit on the screen. Place measures
 * the active targets along the camera's own axes, moves the looked-at point towards their centre,
 * turns the group's half sizes into a distance, and steps back from the point by that much. The
 * point and the distance carry over between calls, and the damping works on them.
 */
#include "engine/render/FramingStage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Exponential approach that covers about 99 % of the way in `time` seconds.
float Follow(float from, float to, float time, float dt) {
    if (time <= 0) return to;
    // exp(-4.6) is about 0.01, hence 99 % when dt equals time. Towards a fixed goal, two half
    // steps land where one full step does, so the frame rate does not change the motion.
    return from + (to - from) * (1 - std::exp(-4.6f * dt / time));
}

}  // namespace

FramingStage::Group FramingStage::Measure(Quaternion orientation) const {
    Group g;
    const Vector3 right = orientation * Vector3::right();
    const Vector3 up = orientation * Vector3::up();
    const Vector3 forward = orientation * Vector3::forward();
    // The bounds of the group in camera axes, so that the size matches what is on screen.
    Vector3 lo, hi;
    for (const Ref<Transform>& ref : targets) {
        const Transform* t = ref.get();
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        const Vector3 p = t->position();
        const Vector3 c{Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, forward)};
        if (!g.any) {
            lo = hi = c;
            g.any = true;
        } else {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
    }
    if (!g.any) return g;
    const Vector3 mid = (lo + hi) * 0.5f;
    // mid holds distances along the camera's axes; this sum turns them back into a world position.
    g.center = right * mid.x + up * mid.y + forward * mid.z;
    g.halfWidth = (hi.x - lo.x) * 0.5f + targetRadius;
    g.halfHeight = (hi.y - lo.y) * 0.5f + targetRadius;
    g.halfDepth = (hi.z - lo.z) * 0.5f + targetRadius;
    return g;
}

Vector3 FramingStage::Place(Quaternion orientation, float fov, float aspect, float dt) {
    const Group group = Measure(orientation);
    const Vector3 forward = orientation * Vector3::forward();
    const bool snap = !placed_ || dt <= 0;
    // With no active target the distance heads back to the minimum, while a point already placed
    // stays put.
    float wanted = minimumDistance;
    if (group.any) {
        const Vector3 target = group.center + trackedObjectOffset;
        framedPoint_ = snap ? target
                            : Vector3{Follow(framedPoint_.x, target.x, damping.x, dt),
                                      Follow(framedPoint_.y, target.y, damping.y, dt),
                                      Follow(framedPoint_.z, target.z, damping.z, dt)};
        const float tanV = std::tan(fov * 0.5f * std::numbers::pi_v<float> / 180.0f);
        const float tanH = tanV * std::max(aspect, 1e-3f);
        const float share = std::clamp(groupFramingSize, 0.05f, 1.0f);
        // The half depth is added so that the fit holds at the group's near side, not just its
        // centre. With tanV and tanH 1, share 0.5 and half sizes 4, 3 and 2 deep: max(8, 6) + 2 =
        // 10.
        const float fit =
            std::max(group.halfWidth / (tanH * share), group.halfHeight / (tanV * share)) +
            group.halfDepth;
        // A maximum set below the minimum gives way to the minimum.
        wanted =
            std::min(std::max(fit, minimumDistance), std::max(maximumDistance, minimumDistance));
    } else if (!placed_) {
        // Nothing to frame yet: look at the stage's own place.
        framedPoint_ = transform()->position() + trackedObjectOffset;
    }
    distance_ = snap ? wanted : Follow(distance_, wanted, damping.z, dt);
    // The minimum is a floor the damping never dips under.
    distance_ = std::max(distance_, minimumDistance);
    placed_ = true;
    return framedPoint_ - forward * distance_;
}

}  // namespace engine
