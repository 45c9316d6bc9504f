#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen by the object being told.
struct ContactPoint {
    Vector3 point;         // world position, midway between the two surfaces
    Vector3 normal;        // unit vector from the other collider toward this one
    float separation = 0;  // negative while the two overlap
};

// What OnCollisionEnter hears about the other side of a contact. Valid during the callback.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other body; null for a static collider
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const {
        return contacts.at(static_cast<std::size_t>(index));
    }
};

}  // namespace engine
