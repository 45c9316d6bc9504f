#pragma once

#include "engine/core/Component.h"

namespace NorboLib {

struct GUISkin;

// Base of the game's scene components. The two fields serve editing tools only.
class ComponentBase : public engine::Behaviour {
  public:
    bool showEngineerStuff = false;
    GUISkin* skin = nullptr;
};

}  // namespace NorboLib
