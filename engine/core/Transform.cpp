/*
 * Stores each pose relative to the parent and derives world values by recursing up the parents, so
 * a read costs more the deeper the object sits. World setters convert into the parent's space and
 * go through the local setters, which bump the version. SetParent relinks both sides of the tree
 * and then tells the engine, which updates the scene's root lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Division that survives the zero scale a respawn grows from.
float SafeDivide(float value, float by) {
    return by == 0 ? 0 : value / by;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this transform would close a loop, and every walk to
    // the root would then never end.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("a transform cannot become a child of itself or of its children");
            return;
        }
    }
    // Read before relinking, because afterwards these would be computed through the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Transform* oldParent = parent_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    Touch();
    // Comes last, since the scene table reads the new parent from the transform.
    Engine::Current().Reparented(gameObject(), oldParent);
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so it reports 0.
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only; the first of several with the same name wins.
    for (Transform* child : children_) {
        if (child->gameObject()->name() == childName) return child;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length, so repeated turns do not build up rounding drift.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scales, then rotates, then moves: unrotated, at (5, 0, 0) with scale 2, the local point (1,
    // 0, 0) lands on (7, 0, 0).
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order; an axis of zero scale comes out as 0.
    const Vector3 rotated = Quaternion::Inverse(rotation()) * (world - position());
    const Vector3 s = lossyScale();
    return {SafeDivide(rotated.x, s.x), SafeDivide(rotated.y, s.y), SafeDivide(rotated.z, s.z)};
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

std::uint64_t Transform::poseVersion() const {
    // Versions only grow, so under unchanged parents the sum rises with any change: parent 3 and
    // own 2 give 5, and a move of the parent gives 6.
    return parent_ ? parent_->poseVersion() + version_ : version_;
}

void Transform::Touch() {
    ++version_;
}

}  // namespace engine
