/*
 * Resets transforms, moves them along one axis and destroys their children. The axis setters read
 * the whole position, replace one component and write it back in the same space, world or local.
 * The transform pointer is used unchecked throughout, so callers must pass a valid one.
 */
#include "game/util/TransformExtensions.h"

#include "engine/core/Engine.h"

namespace NorboExtension::Transforms {

void Extensions::ResetGlobal(engine::Transform* tr, bool pos, bool rot, bool scale) {
    if (pos) tr->SetPosition(engine::Vector3::zero());
    if (rot) tr->SetRotation(engine::Quaternion::identity());
    // Scale is reset in local terms here too, so under a parent scaled by 2 the object still
    // appears at twice its size.
    if (scale) tr->SetLocalScale(engine::Vector3::one());
}

void Extensions::ResetLocal(engine::Transform* tr, bool pos, bool rot, bool scale) {
    if (pos) tr->SetLocalPosition(engine::Vector3::zero());
    if (rot) tr->SetLocalRotation(engine::Quaternion::identity());
    if (scale) tr->SetLocalScale(engine::Vector3::one());
}

void Extensions::SetWorldX(engine::Transform* tr, float x) {
    engine::Vector3 p = tr->position();
    tr->SetPosition({x, p.y, p.z});
}
void Extensions::SetWorldY(engine::Transform* tr, float y) {
    engine::Vector3 p = tr->position();
    tr->SetPosition({p.x, y, p.z});
}
void Extensions::SetWorldZ(engine::Transform* tr, float z) {
    engine::Vector3 p = tr->position();
    tr->SetPosition({p.x, p.y, z});
}
void Extensions::SetLocalX(engine::Transform* tr, float x) {
    engine::Vector3 p = tr->localPosition();
    tr->SetLocalPosition({x, p.y, p.z});
}
void Extensions::SetLocalY(engine::Transform* tr, float y) {
    engine::Vector3 p = tr->localPosition();
    tr->SetLocalPosition({p.x, y, p.z});
}
void Extensions::SetLocalZ(engine::Transform* tr, float z) {
    engine::Vector3 p = tr->localPosition();
    tr->SetLocalPosition({p.x, p.y, z});
}

void Extensions::RemoveChilds(engine::Transform* tr, int startFrom, bool editor) {
    // A negative start would let the loop run below index 0, where the cast to size_t gives a huge
    // index.
    if (startFrom < 0) startFrom = 0;
    // A copy: destroying at once takes children out of the list as we go.
    const std::vector<engine::Transform*> children = tr->children();
    // With five children and startFrom 2, indices 4, 3 and 2 go while 0 and 1 stay; a start at or
    // past the count destroys nothing.
    for (int i = static_cast<int>(children.size()) - 1; i >= startFrom; --i) {
        engine::GameObject* child = children[static_cast<std::size_t>(i)]->gameObject();
        if (editor) {
            engine::DestroyImmediate(child);
        } else {
            engine::Destroy(child);
        }
    }
}

}  // namespace NorboExtension::Transforms
