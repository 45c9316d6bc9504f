#pragma once

namespace engine {

class Collider;
class Rigidbody;

// What the world knows of one Bullet collision object: the component it stands for and how it
// may pair with others. Bullet carries a pointer to it as the object's user pointer.
struct PhysicsProxy {
    Rigidbody* body = nullptr;     // the body the object moves with; null for a static collider
    Collider* collider = nullptr;  // a collider's own object; null for a body's object
    bool trigger = false;
    bool dynamic = false;  // moved by the simulation (a body that is not kinematic)
    bool collides = true;  // false for a body that has no solid collider
};

}  // namespace engine
