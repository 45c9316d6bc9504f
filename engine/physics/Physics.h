#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsProxy.h"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

// The physics world on Bullet, stepped once per fixed step of the frame loop. Each step takes in
// what code changed since the last one (transforms, colliders, bodies), advances the simulation
// by exactly the fixed step, writes the bodies' poses to their transforms, and then tells both
// objects of every pair that started touching (OnCollisionEnter) or overlapping
// (OnTriggerEnter) in that step.
class PhysicsWorld final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Physics;

    // Contact points no farther apart than this count as touching.
    static constexpr float kContactOffset = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const { return gravity_; }
    // A gravity that is not finite is refused with an error.
    void SetGravity(Vector3 gravity);

    void FixedStep(double fixedDeltaTime) override;

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // Whether two objects may touch or overlap at all: solids need a dynamic body on one side;
    // a trigger needs a body (kinematic or dynamic) on one side; nothing pairs with its own body.
    static bool ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b);

  private:
    friend class Rigidbody;
    friend class Collider;

    struct Bullet;
    // A pair that touched in the last step: the two colliders' instance ids (lower first) and
    // whether it is a trigger pair.
    using PairKey = std::tuple<std::int64_t, std::int64_t, bool>;

    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void MarkDirty(Rigidbody* body);
    void MarkDirty(Collider* collider);

    void Sync();
    void RebuildShape(Collider* collider);
    void RebuildBody(Rigidbody* body);
    void RebuildStatic(Collider* collider);
    void TakeOutOfBullet(Rigidbody* body);
    void TakeOutOfBullet(Collider* collider);
    void AddStandalone(Collider* collider, Rigidbody* body);
    Rigidbody* RegisteredBodyOf(const Collider* collider) const;
    // The collider a contact point belongs to: a collider's own object, or the child of a
    // body's shape that the point's index names.
    static Collider* ColliderOf(const PhysicsProxy& proxy, int childIndex);
    void ApplyStepSettings(Rigidbody* body, double step);
    void WriteBack();
    void CollectTouches();
    void RaiseEnterEvents();
    void ForgetPairsOf(const Collider* collider);

    std::unique_ptr<Bullet> bt_;
    Vector3 gravity_{0, -9.81f, 0};
    std::vector<Rigidbody*> bodies_;    // registration order
    std::vector<Collider*> colliders_;  // registration order
    std::vector<PairKey> touching_;     // sorted
};

// The physics world of the running engine.
class Physics {
  public:
    static PhysicsWorld& world();
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
};

}  // namespace engine
