#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

void InputState::BeginFrame(const std::vector<PointerEvent>& events) {
    pressedThisFrame = false;
    releasedThisFrame = false;
    for (const PointerEvent& e : events) {
        position = {e.x, e.y, 0};
        if (e.action == PointerAction::Press && !held) {
            held = true;
            pressedThisFrame = true;
        } else if (e.action == PointerAction::Release && held) {
            held = false;
            releasedThisFrame = true;
        }
    }
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Engine::Current().input().pressedThisFrame;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Engine::Current().input().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Engine::Current().input().releasedThisFrame;
}
Vector3 Input::mousePosition() {
    return Engine::Current().input().position;
}

int Screen::width() {
    return Engine::Current().input().screenWidth;
}
int Screen::height() {
    return Engine::Current().input().screenHeight;
}

}  // namespace engine
