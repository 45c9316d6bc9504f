#include "engine/platform/InputState.h"

namespace engine {

void InputState::BeginFrame(const std::vector<PointerEvent>& events) {
    pressedThisFrame = false;
    releasedThisFrame = false;
    changedThisFrame = !events.empty();
    for (const PointerEvent& e : events) {
        x = e.x;
        y = e.y;
        if (e.action == PointerAction::Press && !held) {
            held = true;
            pressedThisFrame = true;
        } else if (e.action == PointerAction::Release && held) {
            held = false;
            releasedThisFrame = true;
        }
    }
}

}  // namespace engine
