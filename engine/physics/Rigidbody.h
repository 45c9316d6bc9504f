#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsProxy.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce treats its vector.
enum class ForceMode {
    Force,           // a force, acting over the next physics step: mass matters
    Acceleration,    // an acceleration over the next physics step: mass ignored
    Impulse,         // an instant change of momentum: mass matters
    VelocityChange,  // an instant change of velocity: mass ignored
};

// Axes a body may not move along or turn about. World axes.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// A body moved by the physics world. Its shape is made of the solid colliders on its own game
// object; its pose is its object's transform: the transform follows the body after each step,
// and a transform written by code moves the body (keeping its velocity). A deactivated object's
// body leaves the world; activated again, it comes back at the transform's pose, at rest.
class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Masses below 1e-7 are taken as 1e-7; a mass that is not a finite positive number is
    // refused with an error.
    void SetMass(float mass);
    // Linear drag: each step the velocity is divided by (1 + drag × step) before the step's
    // forces act. Negative or non-finite values are refused with an error.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    // A kinematic body is moved only by code: gravity, forces and contacts leave it alone, and
    // dynamic bodies bounce off it.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World units per second; frozen axes read and stay 0.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // The body's pose in the world. Setting it teleports the body and its transform at once,
    // keeping the velocity.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);

    // Does nothing on a kinematic body or one that is not in the world (inactive object).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    // Takes in a pose written to the transform since the body last saw it.
    void PullTransform() const;
    // Writes the body's pose to the transform.
    void PushTransform() const;
    Vector3 linearFactor() const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // Bullet's side. The shape is the single solid collider's, a compound of several, or the
    // placeholder while the body has none.
    std::unique_ptr<btCollisionShape> placeholder_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> solids_;  // in compound child order
    PhysicsProxy proxy_;
    PhysicsWorld* world_ = nullptr;  // set while the body is registered with the world
    bool inBulletWorld_ = false;
    bool dirty_ = false;  // shape, mass or kind changed: rebuilt before the next step
    mutable std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
