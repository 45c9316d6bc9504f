#pragma once

#include "engine/core/Component.h"

namespace CleanProject {

// Makes its object go by itself after a while: short-lived effects, the face-off screen.
class AutoDestroy : public engine::Behaviour {
  public:
    // Destroys the object time seconds of game time from now.
    void Init(float time);
};

}  // namespace CleanProject
