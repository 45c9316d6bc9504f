#pragma once

#include "game/core/ComponentBase.h"

namespace CleanProject {

// Base of a level's background animators, ticked by their level.
class LevelUpdatable : public NorboLib::ComponentBase {
  public:
    virtual void OnTick(float /*dt*/) {}
    virtual void Init() {}
};

}  // namespace CleanProject
