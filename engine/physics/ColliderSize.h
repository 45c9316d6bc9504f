#pragma once

#include <cmath>

namespace engine {

// Collider extents are kept within these bounds: a zero scale (a respawn grows from it) still
// makes a valid shape, and a huge one stays inside what Bullet's broadphase can hold.
inline constexpr float kMinColliderExtent = 1e-3f;
inline constexpr float kMaxColliderExtent = 1e5f;

inline float ClampExtent(float extent) {
    if (!(extent >= kMinColliderExtent)) return kMinColliderExtent;  // also NaN
    return extent > kMaxColliderExtent ? kMaxColliderExtent : extent;
}

}  // namespace engine
