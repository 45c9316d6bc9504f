/*
 * Creates game objects, wakes their components and runs their callbacks. Attach enters a component
 * in the registry and a behaviour in the callback lists as well, then activates it at once or
 * leaves it to the end of a hold. Activation queues a behaviour for RunStarts, and Run skips it
 * until it has started. Callbacks may create or destroy objects in the middle of a pass, so passes
 * go by index and Forget only nulls entries, which Compact erases later.
 */
#include "engine/core/ObjectLifecycle.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Indexed by the value of Callback, so the order must match that enum.
const char* const kCallbackNames[] = {"FixedUpdate", "Update", "LateUpdate", "OnGUI"};

}  // namespace

GameObject* ObjectLifecycle::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    gameObjects_.emplace(object, std::move(owned));
    auto transform = std::unique_ptr<Transform>(new Transform());
    object->transform_ = transform.get();
    if (parent) {
        transform->parent_ = parent;
        parent->children_.push_back(transform.get());
        object->sceneHandle_ = parent->gameObject()->sceneHandle_;
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        engine_.scenes_.AddRoot(object);
    }
    // Comes after the links to parent and scene, because Attach may wake the component at once and
    // reads the object's activation.
    Attach(object, std::move(transform));
    return object;
}

GameObject* ObjectLifecycle::Instantiate(const Template& tmpl, Transform* parent) {
    // Released on return, after the template is built. Inside an outer hold, the new components
    // wait for that one instead.
    Hold hold(*this);
    GameObject* root = Create(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*root);
    return root;
}

void ObjectLifecycle::Attach(GameObject* owner, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = owner;
    owner->components_.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(c);
    registry_.push_back(Entry{c, b});
    if (b) {
        // A behaviour starts out in every list; Run drops it from those whose callback it merely
        // inherits.
        for (std::size_t k = 0; k < kCallbackCount; ++k) {
            lists_[k].push_back(b);
            ++listed_[k];
        }
    }
    if (hold_ > 0) {
        held_.emplace_back(c);
    } else if (owner->activeInHierarchy()) {
        Activate(c);
    }
}

void ObjectLifecycle::EndHold() {
    if (--hold_ > 0) return;
    std::vector<Ref<Component>> released;
    // Emptied before waking anything, since an Awake may start another hold that fills held_
    // again.
    released.swap(held_);
    for (const Ref<Component>& ref : released) {
        // Components under an inactive object stay asleep here; PropagateActive wakes them when
        // the object becomes active.
        if (Component* c = ref.get(); c && c->gameObject()->activeInHierarchy()) Activate(c);
    }
}

bool ObjectLifecycle::IsHeld(const Component* c) const {
    return std::any_of(held_.begin(), held_.end(),
                       [c](const Ref<Component>& r) { return r.get() == c; });
}

void ObjectLifecycle::Activate(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so a change of activation inside Awake cannot run Awake again.
        c->awoken_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) pendingStart_.emplace_back(b);
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Checked afresh because Awake may have destroyed, disabled or deactivated the component.
    // enabledCalled_ pairs the callbacks: no second OnEnable comes without an OnDisable between
    // them.
    if (c->alive() && c->enabledSelf() && !c->enabledCalled_ &&
        c->gameObject()->activeInHierarchy()) {
        c->enabledCalled_ = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void ObjectLifecycle::Deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void ObjectLifecycle::PropagateActive(GameObject* object, bool parentActive) {
    const bool now = parentActive && object->activeSelf_;
    // An unchanged state ends the descent, as the state of the children depends on this one.
    if (now == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = now;
    if (!now) engine_.routines_.StopHostedOn(object);
    // Indexing, not iterating: a callback may add components or children to this object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        // A held component is left to EndHold, so it does not wake before its neighbours are
        // complete.
        if (!c->alive() || (hold_ > 0 && IsHeld(c))) continue;
        if (now) {
            Activate(c);
        } else {
            Deactivate(c);
        }
    }
    const std::vector<Transform*>& children = object->transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i)
        PropagateActive(children[i]->gameObject(), now);
}

void ObjectLifecycle::OnBehaviourEnabledChanged(Behaviour* b) {
    if (!b->awoken_ || !b->gameObject()->activeInHierarchy()) return;
    if (b->enabled()) {
        Activate(b);
    } else {
        Deactivate(b);
    }
}

void ObjectLifecycle::RunStarts() {
    // The index moves only past entries that must wait. With A, disabled B and C pending, A is
    // erased at 0, B stays and moves the index to 1, and C is then erased at 1, leaving B for a
    // later frame. Behaviours queued by a Start are reached in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size();) {
        Behaviour* b = pendingStart_[i].get();
        if (!b) {
            pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (b->isActiveAndEnabled() && !b->started_) {
            b->started_ = true;
            // Erased before Start runs, because Start may add to pendingStart_ and move its
            // storage.
            pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
            Guarded(b, "Start", [b] { b->Start(); });
        } else {
            ++i;
        }
    }
}

void ObjectLifecycle::Call(Behaviour* b, Callback callback) {
    switch (callback) {
        case Callback::FixedUpdate:
            b->FixedUpdate();
            break;
        case Callback::Update:
            b->Update();
            break;
        case Callback::LateUpdate:
            b->LateUpdate();
            break;
        case Callback::OnGUI:
            b->OnGUI();
            break;
    }
}

void ObjectLifecycle::Run(Callback callback) {
    const std::size_t k = Index(callback);
    std::vector<Behaviour*>& list = lists_[k];
    const auto bit = static_cast<std::uint8_t>(1u << k);
    // Entries added during the pass are visited too; they are skipped until started.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_ || !b->enabled_ || !b->gameObject()->activeInHierarchy()) continue;
        Guarded(b, kCallbackNames[k], [b, callback] { Call(b, callback); });
        // The behaviour may have gone in its own callback; then its entry is already null.
        if (list[i] == b && (b->inherited_ & bit)) {
            list[i] = nullptr;
            --listed_[k];
            hasHoles_ = true;
        }
    }
}

void ObjectLifecycle::Forget(Component* component) {
    // References read as null from here on, though the component's memory remains until its object
    // is freed.
    component->lifetime_->alive = false;
    for (Entry& e : registry_) {
        if (e.component != component) continue;
        if (Behaviour* b = e.behaviour) {
            for (std::size_t k = 0; k < kCallbackCount; ++k) {
                auto it = std::find(lists_[k].begin(), lists_[k].end(), b);
                // Run may have dropped the behaviour from this list already; counting it down
                // again would make Has wrong.
                if (it == lists_[k].end()) continue;
                *it = nullptr;
                --listed_[k];
            }
        }
        e = Entry{};
        hasHoles_ = true;
        return;
    }
}

void ObjectLifecycle::Compact() {
    if (!hasHoles_) return;
    // Erasing keeps the survivors in creation order but shifts their indices, which would make a
    // running pass skip entries.
    std::erase_if(registry_, [](const Entry& e) { return e.component == nullptr; });
    for (auto& list : lists_)
        std::erase(list, nullptr);
    hasHoles_ = false;
}

}  // namespace engine
