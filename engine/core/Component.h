#pragma once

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
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Engine;
    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace engine
