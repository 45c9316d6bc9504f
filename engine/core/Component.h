#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

// Something attached to a game object. Plain components get the creation, activation and
// destruction callbacks; behaviours (below) also get the per-frame ones.
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;

    // An active component takes part in the frame: its object is active in the hierarchy and,
    // for a behaviour, it is enabled.
    bool isActiveAndEnabled() const;
    virtual bool enabledSelf() const { return true; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class ObjectLifecycle;
    friend class Destruction;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

// A component with per-frame callbacks, an enabled switch, and frame routines hosted on it.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }

    // Runs the routine's first step at once. On an inactive host nothing runs: a warning is
    // logged and the handle is empty.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

  protected:
    virtual void Start() {}
    // Running one of these defaults tells the engine that this behaviour has no such callback,
    // so later frames pass it by.
    virtual void FixedUpdate() { inherited_ |= 1u << 0; }
    virtual void Update() { inherited_ |= 1u << 1; }
    virtual void LateUpdate() { inherited_ |= 1u << 2; }
    virtual void OnGUI() { inherited_ |= 1u << 3; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Engine;
    friend class ObjectLifecycle;
    bool enabled_ = true;
    bool started_ = false;
    std::uint8_t inherited_ = 0;  // the per-frame callbacks found to be the defaults above
};

}  // namespace engine
