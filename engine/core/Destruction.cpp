/*
 * Takes objects out of the engine, either queued or at once. Destroy only records a request and
 * RunDue carries it out later, while DestroyImmediate acts on the spot; both end in DestroyNow,
 * which picks the game object or component path by dynamic type. Both paths stop routines,
 * deactivate, call OnDestroy and only then forget and release, so callbacks run while the object
 * still exists.
 */
#include "engine/core/Destruction.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// A delayed destroy is due when this little short of its time.
constexpr double kDueEpsilon = 1e-9;

}  // namespace

void Destruction::Destroy(Object* object, double delay) {
    if (!object || !object->alive()) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    // The shared lifetime lets RunDue learn that the object has gone without touching its memory.
    // A negative delay counts as zero: at time 2.0, a delay of -1 is due at 2.0 and 0.5 at 2.5.
    pending_.push_back({object, object->lifetime(), engine_.time().time + std::max(0.0, delay)});
}

void Destruction::DestroyImmediate(Object* object) {
    if (!object || !object->alive()) return;
    DestroyNow(object);
}

void Destruction::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void Destruction::DestroyGameObjectNow(GameObject* object) {
    if (!object->alive()) return;
    // Children first, last first, so that each object still sees its parent while it goes.
    // Each takes itself out of the list; one added meanwhile is orphaned below, not destroyed.
    const std::vector<Transform*>& children = object->transform_->children_;
    // Callbacks can shrink the list by more than one, hence the second bounds test. With three
    // children, if destroying index 2 also removes another, index 1 fails the test and the loop
    // goes on to index 0.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (i < children.size()) DestroyGameObjectNow(children[i]->gameObject());
    }
    engine_.routines_.ForgetHostsOn(object);
    ObjectLifecycle& lifecycle = engine_.objects_;
    // Indexed, because a callback that adds a component could invalidate iterators. All components
    // are deactivated before the first OnDestroy runs.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        lifecycle.Deactivate(object->components_[i].get());
    }
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        // A component that never awoke gets no OnDestroy.
        if (c->awoken_) ObjectLifecycle::Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    for (auto& c : object->components_)
        lifecycle.Forget(c.get());
    Transform* tr = object->transform_;
    if (tr->parent_) {
        std::erase(tr->parent_->children_, tr);
    } else {
        engine_.scenes_.RemoveRoot(object);
    }
    for (Transform* child : tr->children_)
        child->parent_ = nullptr;
    // Delegates and pending destroys share this flag, so it is cleared before the object is handed
    // over to be freed.
    object->lifetime_->alive = false;
    lifecycle.Free(object);
}

void Destruction::DestroyComponentNow(Component* c) {
    if (!c->alive()) return;
    GameObject* owner = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) engine_.routines_.ForgetHost(b);
    engine_.objects_.Deactivate(c);
    if (c->awoken_) ObjectLifecycle::Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    engine_.objects_.Forget(c);
    auto& list = owner->components_;
    // The list owns the component, so c must not be used after this.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
}

void Destruction::RunDue() {
    const double now = engine_.time().time;
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].due > now + kDueEpsilon) {
            ++i;
            continue;
        }
        // Taken out before destroying, since callbacks may append to pending_ and move its
        // storage. The index stays, as the next entry slides into this slot.
        Pending due = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (due.lifetime->alive) DestroyNow(due.object);
    }
}

}  // namespace engine
