/*
 * Measures distances and sides between vectors and draws random ones from an angle range.
 */
#include "game/util/VectorExtensions.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace NorboExtension::VectorTree {

float Extensions::SqrDistanceTo(engine::Vector3 a, engine::Vector3 b, bool exludeX, bool exludeY,
                                bool exludeZ) {
    // The result stays squared, so compare it with a squared limit: a difference of (3, 5, 4)
    // without y gives 25.
    const engine::Vector3 d = a - b;
    const float dx = exludeX ? 0 : d.x;
    const float dy = exludeY ? 0 : d.y;
    const float dz = exludeZ ? 0 : d.z;
    return dx * dx + dy * dy + dz * dz;
}

float Extensions::AngleDir(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up) {
    // With fwd (0, 0, 1), up (0, 1, 0) and targetDir (1, 0, 0) this is 1; a target straight ahead
    // or behind gives 0.
    const float side = engine::Vector3::Dot(up, engine::Vector3::Cross(fwd, targetDir));
    return side > 0 ? 1.0f : side < 0 ? -1.0f : 0.0f;
}

engine::Vector3 Extensions::GetRandomVector(engine::Vector3, float minAngle, float maxAngle) {
    // One draw fills all three components, so they are equal.
    const float r = engine::Random::Range(minAngle, maxAngle) / std::numbers::pi_v<float>;
    return {r, r, r};
}

engine::Vector2 Extensions::GetRandomDirectionVector(float minAngle, float maxAngle) {
    const float a = engine::Random::Range(minAngle, maxAngle) / std::numbers::pi_v<float>;
    return {std::cos(a), std::sin(a)};
}

}  // namespace NorboExtension::VectorTree
