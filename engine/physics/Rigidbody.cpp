/*
 * Keeps a Bullet body matched to its object's transform and checks the numbers that code sets
 * before Bullet sees them. PullTransform takes a pose in when the transform's version has changed,
 * and PushTransform writes the body's pose back and notes the new version. Mass and the kinematic
 * switch only mark the body for a rebuild by PhysicsWorld, drag waits to be read at the next step,
 * and velocities and constraints go straight to Bullet. The Bullet body exists from construction
 * on, while enabling and disabling only move it into and out of the world.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

using bullet::FromBt;
using bullet::IsFinite;
using bullet::ToBt;

// AddForce divides by the mass and Bullet stores its inverse; this floor keeps that inverse at no
// more than about 1e7.
constexpr float kMinMass = 1e-7f;

}  // namespace

Rigidbody::Rigidbody() {
    // Until a solid collider joins, the body is a unit-sized sphere that touches nothing.
    placeholder_ = std::make_unique<btSphereShape>(0.5f);
    btVector3 inertia(0, 0, 0);
    placeholder_->calculateLocalInertia(mass_, inertia);
    // No motion state is given, because poses are read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, placeholder_.get(), inertia);
    body_ = std::make_unique<btRigidBody>(info);
    // Gravity is set per body each step (useGravity), never by the Bullet world.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A sleeping body would miss trigger overlaps and code-driven wake-ups; the worlds here are
    // small enough to keep every body awake.
    body_->forceActivationState(DISABLE_DEACTIVATION);
    // Bullet keeps this address, so the proxy is a member that rebuilds overwrite in place.
    body_->setUserPointer(&proxy_);
    proxy_.body = this;
    proxy_.dynamic = true;
    // Keeps the placeholder sphere out of all pairs until a rebuild finds a solid collider.
    proxy_.collides = false;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Debug::LogErrorf("Rigidbody on '{}': mass {} refused; a mass is a finite positive number",
                         name(), mass);
        return;
    }
    // A positive mass below the floor is raised and not refused: 1e-9 becomes 1e-7.
    mass_ = std::max(mass, kMinMass);
    // The inertia depends on the mass, and RebuildBody works out both for Bullet.
    if (world_) world_->MarkDirty(this);
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Debug::LogErrorf("Rigidbody on '{}': drag {} refused; drag is a finite number >= 0", name(),
                         drag);
        return;
    }
    // No rebuild is needed, since ApplyStepSettings reads the drag at every step.
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Debug::LogErrorf("Rigidbody on '{}': angular drag {} refused; drag is a finite number >= 0",
                         name(), drag);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not cost a rebuild.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_) world_->MarkDirty(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Stored first, because linearFactor() below reads it.
    constraints_ = constraints;
    using C = RigidbodyConstraints;
    const btVector3 angular(HasFlag(constraints, C::FreezeRotationX) ? 0.0f : 1.0f,
                            HasFlag(constraints, C::FreezeRotationY) ? 0.0f : 1.0f,
                            HasFlag(constraints, C::FreezeRotationZ) ? 0.0f : 1.0f);
    const btVector3 linear = ToBt(linearFactor());
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // Bullet's factors hold back forces and impulses, not velocity the body already has, so that
    // is cut here. With Y frozen, (3, -5, 0) becomes (3, 0, 0).
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

Vector3 Rigidbody::linearFactor() const {
    using C = RigidbodyConstraints;
    return {HasFlag(constraints_, C::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(constraints_, C::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(constraints_, C::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::velocity() const {
    return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!IsFinite(velocity)) {
        Debug::LogErrorf("Rigidbody on '{}': a velocity that is not finite was refused", name());
        return;
    }
    // Bullet does not apply the factor to a velocity that is set directly, so frozen axes are
    // zeroed here.
    body_->setLinearVelocity(ToBt(Vector3::Scale(velocity, linearFactor())));
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!IsFinite(velocity)) {
        Debug::LogErrorf("Rigidbody on '{}': an angular velocity that is not finite was refused",
                         name());
        return;
    }
    body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
}

Vector3 Rigidbody::position() const {
    // Takes in a move made through the transform since the last step, so the result is not out of
    // date.
    PullTransform();
    return FromBt(body_->getWorldTransform().getOrigin());
}

void Rigidbody::SetPosition(Vector3 position) {
    if (!IsFinite(position)) {
        Debug::LogErrorf("Rigidbody on '{}': a position that is not finite was refused", name());
        return;
    }
    // Pulled first because the push below writes the rotation as well; a rotation set on the
    // transform but not yet taken in would otherwise be lost.
    PullTransform();
    btTransform pose = body_->getWorldTransform();
    pose.setOrigin(ToBt(position));
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    PushTransform();
}

Quaternion Rigidbody::rotation() const {
    PullTransform();
    return FromBt(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetRotation(Quaternion rotation) {
    // The check follows the normalising, so it also catches a result that is not finite.
    const Quaternion q = rotation.normalized();
    if (!IsFinite(q)) {
        Debug::LogErrorf("Rigidbody on '{}': a rotation that is not finite was refused", name());
        return;
    }
    // As in SetPosition, a pending change of position must be taken in before the whole pose is
    // pushed back.
    PullTransform();
    btTransform pose = body_->getWorldTransform();
    pose.setRotation(ToBt(q));
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    PushTransform();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!IsFinite(force)) {
        Debug::LogErrorf("Rigidbody on '{}': a force that is not finite was refused", name());
        return;
    }
    // Outside the world or on a kinematic body the force is dropped without a message.
    if (!world_ || isKinematic_) return;
    // The instant modes use this body's own mass rather than Bullet's, which only catches up
    // with a changed mass or kind when the body is rebuilt before the next step.
    const Vector3 factor = linearFactor();
    switch (mode) {
        case ForceMode::Force:
            // Adds up in Bullet until the next step. Bullet applies the linear factor to forces
            // itself, so it is not applied here.
            body_->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: an acceleration of 2 on mass 3 is passed as a
            // force of 6.
            body_->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            // Changes the velocity at once: an impulse of 6 on mass 3 adds 2. The factor is needed
            // because setLinearVelocity ignores frozen axes.
            body_->setLinearVelocity(body_->getLinearVelocity() +
                                     ToBt(Vector3::Scale(force / mass_, factor)));
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() +
                                     ToBt(Vector3::Scale(force, factor)));
            break;
    }
}

void Rigidbody::OnEnable() {
    world_ = &Engine::Current().Subsystem<PhysicsWorld>();
    // May set world_ back to null if the object already has a registered body.
    world_->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::PullTransform() const {
    Transform* t = transform();
    const std::uint64_t version = t->poseVersion();
    // Most calls can end here, which makes it cheap for the getters to pull each time.
    if (version == poseVersion_) return;
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (!IsFinite(p) || !IsFinite(q)) {
        Debug::LogErrorf(
            "Rigidbody on '{}': the transform was given a pose that is not finite; "
            "the body keeps its own",
            name());
        // Puts the transform back to the body's last pose and records that version, so the same
        // bad pose is not reported again.
        PushTransform();
        return;
    }
    poseVersion_ = version;
    const btTransform pose = bullet::Pose(p, q);
    body_->setWorldTransform(pose);
    // Also the pose a kinematic body's velocity is measured from: a teleport is not a motion.
    body_->setInterpolationWorldTransform(pose);
}

void Rigidbody::PushTransform() const {
    Transform* t = transform();
    const btTransform& pose = body_->getWorldTransform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(FromBt(pose.getRotation()));
    // Read after both writes, so the next pull does not mistake them for a move made by code.
    poseVersion_ = t->poseVersion();
}

}  // namespace engine
