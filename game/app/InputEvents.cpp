/*
 * Holds two process-wide tap events and one call that resets both together.
 */
#include "game/app/InputEvents.h"

namespace CleanProject {

engine::Event<> InputEvents::OnTapLeft{[] {}};
engine::Event<> InputEvents::OnTapRight{[] {}};

void InputEvents::Reset() {
    OnTapLeft.Reset();
    OnTapRight.Reset();
}

}  // namespace CleanProject
