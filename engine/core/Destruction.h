#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

class Engine;
class Component;
class GameObject;

// The end of objects: destroys asked for with a delay of scaled time, done at the end of the
// frame they fall due in, and the immediate ones. Children go before their parents, OnDisable
// before OnDestroy, and the routines hosted on what goes end with it.
class Destruction {
  public:
    explicit Destruction(Engine& engine) : engine_(engine) {}

    void Destroy(Object* object, double delay);
    void DestroyImmediate(Object* object);
    void DestroyGameObjectNow(GameObject* object);
    // Destruction callbacks may ask for more destruction; what is due now goes in this frame too.
    void RunDue();

  private:
    struct Pending {
        Object* object;
        std::shared_ptr<Lifetime> lifetime;
        double due;
    };
    void DestroyNow(Object* object);
    void DestroyComponentNow(Component* component);

    Engine& engine_;
    std::vector<Pending> pending_;
};

}  // namespace engine
