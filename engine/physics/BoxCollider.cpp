#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderSize.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    if (!bullet::IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
        Debug::LogErrorf(
            "BoxCollider on '{}': size ({}, {}, {}) refused; each side is a finite number >= 0",
            name(), size.x, size.y, size.z);
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 worldScale) const {
    const btVector3 half(ClampExtent(std::fabs(size_.x * worldScale.x) * 0.5f),
                         ClampExtent(std::fabs(size_.y * worldScale.y) * 0.5f),
                         ClampExtent(std::fabs(size_.z * worldScale.z) * 0.5f));
    // Bullet shrinks the margin of a thin box to a tenth of its smallest half side, so the
    // rounded edges never eat into a small box.
    return std::make_unique<btBoxShape>(half);
}

}  // namespace engine
