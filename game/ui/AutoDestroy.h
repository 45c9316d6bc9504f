#pragma once

#include "engine/core/Component.h"

namespace CleanProject {

// Makes its object go by itself after a while: short-lived effects, the face-off screen.
class AutoDestroy : public engine::Behaviour {
  public:
    // Destroys the object time seconds of game time from now; an object lent by a pool goes
    // back to it then instead.
    void Init(float time);
};

}  // namespace CleanProject
