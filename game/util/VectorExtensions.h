#pragma once

#include "engine/core/Vector3.h"

namespace NorboExtension::VectorTree {

// Per-axis edits and small measures of vectors.
class Extensions {
  public:
    static engine::Vector3 ZeroX(engine::Vector3 v) { return {0, v.y, v.z}; }
    static engine::Vector3 ZeroY(engine::Vector3 v) { return {v.x, 0, v.z}; }
    static engine::Vector3 ZeroZ(engine::Vector3 v) { return {v.x, v.y, 0}; }
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

    static float SqrDistanceTo(engine::Vector3 a, engine::Vector3 b, bool exludeX, bool exludeY,
                               bool exludeZ);
    // The side of fwd on which targetDir lies, seen along up: 1, -1 or 0.
    static float AngleDir(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up);
    // With r uniform in [minAngle, maxAngle]: (r / pi, r / pi, r / pi); v is not used.
    static engine::Vector3 GetRandomVector(engine::Vector3 v, float minAngle, float maxAngle);
    // (cos a, sin a) with a = r / pi, r uniform in [minAngle, maxAngle].
    static engine::Vector2 GetRandomDirectionVector(float minAngle, float maxAngle);
};

}  // namespace NorboExtension::VectorTree
