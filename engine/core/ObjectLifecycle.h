#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeMatch.h"
#include "engine/core/TypeName.h"

namespace engine {

class Engine;

// The living objects of a run and their lifecycle: creation, Awake, OnEnable and OnDisable as
// activation changes, Start, and the per-frame callbacks, each visited only on the behaviours
// that have it. Every callback is guarded: a failure is logged and the frame goes on.
class ObjectLifecycle {
  public:
    // The per-frame callbacks that have their own list.
    enum class Callback : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
    static constexpr std::size_t kCallbackCount = 4;

    explicit ObjectLifecycle(Engine& engine) : engine_(engine) {}

    GameObject* Create(std::string name, Transform* parent);
    GameObject* Instantiate(const Template& tmpl, Transform* parent);
    void Attach(GameObject* owner, std::unique_ptr<Component> component);

    // While held (a template or a scene being built), new components wait for the hold to end
    // before they wake, so they all see each other complete.
    class Hold {
      public:
        explicit Hold(ObjectLifecycle& lifecycle) : lifecycle_(lifecycle) { ++lifecycle_.hold_; }
        ~Hold() { lifecycle_.EndHold(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        ObjectLifecycle& lifecycle_;
    };

    void Activate(Component* c);
    void Deactivate(Component* c);
    void PropagateActive(GameObject* object, bool parentActive);
    void OnBehaviourEnabledChanged(Behaviour* b);

    void RunStarts();
    // The callback of every active, started behaviour that has it, in creation order.
    void Run(Callback callback);
    bool Has(Callback callback) const { return listed_[Index(callback)] > 0; }
    // Every active behaviour, started or not (pause and quit).
    template <class F>
    void ForEachActiveBehaviour(F&& call);
    template <class F>
    static void Guarded(Component* c, const char* callback, F&& call);

    // Takes a component out of every list; its object keeps owning it until it is freed.
    void Forget(Component* component);
    // The game object and what it owns are freed.
    void Free(GameObject* object) { gameObjects_.erase(object); }
    GameObject* AnyObject() const {
        return gameObjects_.empty() ? nullptr : gameObjects_.begin()->second.get();
    }
    std::size_t objectCount() const { return gameObjects_.size(); }
    // Drops the entries of forgotten components; run once a frame, outside every pass.
    void Compact();

    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

  private:
    struct Entry {
        Component* component = nullptr;
        Behaviour* behaviour = nullptr;  // the same object when it is a behaviour
    };
    static std::size_t Index(Callback c) { return static_cast<std::size_t>(c); }
    static void Call(Behaviour* b, Callback callback);
    void EndHold();
    bool IsHeld(const Component* c) const;

    Engine& engine_;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> gameObjects_;
    std::vector<Entry> registry_;  // creation order; forgotten entries are nulled, then dropped
    // Creation order; an entry is nulled when its behaviour goes or turns out not to have it.
    std::vector<Behaviour*> lists_[kCallbackCount];
    std::size_t listed_[kCallbackCount] = {};
    bool hasHoles_ = false;
    int hold_ = 0;
    std::vector<Ref<Component>> held_;
    std::vector<Ref<Behaviour>> pendingStart_;
};

template <class F>
void ObjectLifecycle::ForEachActiveBehaviour(F&& call) {
    // Entries added during the pass are visited too.
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Behaviour* b = registry_[i].behaviour;
        if (b && b->alive() && b->enabled_ && b->gameObject()->activeInHierarchy()) call(b);
    }
}

template <class F>
void ObjectLifecycle::Guarded(Component* c, const char* callback, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogErrorf("{} in {}.{} on '{}': {}", DottedTypeName(typeid(e)),
                         DottedTypeName(typeid(*c)), callback, c->name(), e.what());
    }
}

template <class T>
T* ObjectLifecycle::FindObjectOfType() const {
    for (const Entry& e : registry_) {
        if (!e.component || !e.component->alive()) continue;
        if (T* t = TypeMatch<T>(e.component); t && e.component->gameObject()->activeInHierarchy()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> ObjectLifecycle::FindObjectsOfType() const {
    std::vector<T*> found;
    for (const Entry& e : registry_) {
        if (!e.component || !e.component->alive()) continue;
        if (T* t = TypeMatch<T>(e.component); t && e.component->gameObject()->activeInHierarchy()) {
            found.push_back(t);
        }
    }
    return found;
}

}  // namespace engine
