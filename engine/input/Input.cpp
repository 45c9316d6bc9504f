/*
 * Static lookups into the current engine's InputState; nothing is stored here, so each answer is
 * as fresh as that state.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

bool Input::GetMouseButtonDown(int button) {
    // Any other button gives false before the engine is even asked for.
    return button == 0 && Engine::Current().input().pressedThisFrame;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Engine::Current().input().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Engine::Current().input().releasedThisFrame;
}
Vector3 Input::mousePosition() {
    const InputState& input = Engine::Current().input();
    return {input.x, input.y, 0};
}

namespace {
std::size_t KeyIndex(Key key) {
    // The remainder keeps the index below kKeyCount whatever value is cast to Key: kKeyCount
    // itself wraps to slot 0, and kKeyCount + 2 to slot 2.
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
