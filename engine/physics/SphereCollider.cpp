#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/ColliderSize.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Debug::LogErrorf(
            "SphereCollider on '{}': radius {} refused; a radius is a finite number >= 0", name(),
            radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 worldScale) const {
    const float largest =
        std::max({std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)});
    // Bullet's sphere keeps its whole radius as collision margin, so even a tiny one is exact.
    return std::make_unique<btSphereShape>(ClampExtent(radius_ * largest));
}

}  // namespace engine
