/*
 * Copies vectors and rotations component by component between the two libraries, with no scaling,
 * axis swap or normalising, and tests them for NaN and infinity.
 */
#pragma once

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

// Conversions between the engine's math types and Bullet's. Internal to engine/physics.
namespace engine::bullet {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    // Bullet's constructor takes w last.
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vector3 position, Quaternion rotation) {
    // btTransform wants the rotation first, the reverse of this function's parameters.
    return btTransform(ToBt(rotation), ToBt(position));
}

inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Checks the components, not the length: a quaternion of four zeros passes.
inline bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::bullet
