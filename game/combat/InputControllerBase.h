#pragma once

#include "game/core/ControllerBase.h"

namespace CleanProject {

// Turns a press on the left or right half of the screen into a tap command. Presses on the
// interface are not taps.
class InputControllerBase : public ControllerBase {
  public:
    void OnTick(float dt) override;
    bool PoinerIsOnGUI();
};

}  // namespace CleanProject
