#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsProxy.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape in the physics world, sized by its transform's world scale. A solid collider on an
// object with a Rigidbody is part of that body's shape; one without a body is static. A trigger
// takes no part in contacts and only reports overlaps.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Takes effect before the next physics step.
    void SetIsTrigger(bool trigger);
    // The body on this collider's game object, if it has one.
    Rigidbody* attachedRigidbody() const;

  protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their size changes; the shape is rebuilt before the next step.
    void ShapeChanged();
    // The Bullet shape for the given world scale. Never degenerate: a zero scale still gives
    // a tiny valid shape.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 worldScale) const = 0;

  private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 shapeScale_;  // the world scale shape_ was made for
    bool shapeDirty_ = true;
    // Its own Bullet object, when it is not part of a body's shape: a static collider, or a
    // trigger (which follows its body's pose when it has one).
    std::unique_ptr<btCollisionObject> object_;
    bool objectInWorld_ = false;
    Rigidbody* body_ = nullptr;  // the body it belongs to, as set by the last rebuild
    PhysicsProxy proxy_;
    PhysicsWorld* world_ = nullptr;  // set while the collider is registered with the world
    bool dirty_ = false;
    std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
