/*
 * Reports a collider's changes to the physics world instead of applying them on the spot: enabling
 * registers it, and later changes mark it dirty through world_, which is null before the first
 * OnEnable.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_) world_->MarkDirty(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
    world_ = &Engine::Current().Subsystem<PhysicsWorld>();
    world_->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    // Set even without a world, so a size changed before enabling is not forgotten.
    shapeDirty_ = true;
    if (world_) world_->MarkDirty(this);
}

}  // namespace engine
