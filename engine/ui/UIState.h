#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {

class Button;
class Component;

// What the interface shows, for the automation driver's snapshot and its clicks by name.
//
// An element is visible when its object is active in the hierarchy, its root canvas is active
// and enabled, no scale on the way from the canvas to it is zero, and the product of the
// alphas of the canvas groups on it and above it is above 0. A label also needs its Text
// component enabled.
namespace ui {

struct VisibleText {
    std::string name;  // its object's
    std::string text;
};

struct VisibleButton {
    std::string name;  // its object's
    bool interactable = false;
    Ref<Button> button;
};

// In draw order: canvases bottom first, then each canvas's objects as drawn.
std::vector<VisibleText> VisibleTexts();
std::vector<VisibleButton> VisibleButtons();
// The same into out, reusing the memory of its elements.
void VisibleButtons(std::vector<VisibleButton>& out);

// The active, interactable button whose object is called name, on a root canvas; the one drawn
// on top when several are. Null when there is none.
Button* FindButtonToClick(const std::string& name);

// The centre of an interface object's rectangle on the screen, in pixels.
Vector2 ScreenCenter(const Component& component);

}  // namespace ui
}  // namespace engine
