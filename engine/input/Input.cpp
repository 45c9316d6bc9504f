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

void InputState::BeginKeys(const std::vector<KeyEvent>& events) {
    keyDown.fill(false);
    keyUp.fill(false);
    for (int i = 0; i < kKeyCount; ++i) {
        if (releaseNextFrame_[i]) {
            releaseNextFrame_[i] = false;
            keyHeld[i] = false;
            keyUp[i] = true;
        }
    }
    for (const KeyEvent& e : events) {
        const auto i = static_cast<std::size_t>(e.key);
        if (i >= keyHeld.size()) continue;
        if (e.pressed && !keyHeld[i]) {
            keyHeld[i] = true;
            keyDown[i] = true;
        } else if (!e.pressed && keyHeld[i]) {
            if (keyDown[i]) {
                releaseNextFrame_[i] = true;
            } else {
                keyHeld[i] = false;
                keyUp[i] = true;
            }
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

namespace {
std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key) % static_cast<std::size_t>(kKeyCount);
}
}  // namespace

bool Input::GetKeyDown(Key key) {
    return Engine::Current().input().keyDown[KeyIndex(key)];
}
bool Input::GetKey(Key key) {
    return Engine::Current().input().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return Engine::Current().input().keyUp[KeyIndex(key)];
}

int Screen::width() {
    return Engine::Current().input().screenWidth;
}
int Screen::height() {
    return Engine::Current().input().screenHeight;
}

}  // namespace engine
