#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;

// How one object of the interface maps its own units onto the screen.
struct Placement {
    Rect rect;       // its own rectangle in its own units, relative to its pivot
    Vector2 origin;  // its pivot on the screen, in pixels
    Vector2 scale;   // screen pixels per unit of its own, along x and y

    // Without area when a scale on the way is zero or the size is not positive.
    Rect screenRect() const;
    bool zeroScale() const { return scale.x == 0 || scale.y == 0; }
};

// What the canvas groups on an object and above it make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// One active object of a canvas as it is laid out at this moment.
struct UIElement {
    GameObject* gameObject = nullptr;
    Placement placement;
    Rect screenRect;
    GroupState groups;
    int depth = 0;  // draw order within the canvas: a higher depth is drawn over a lower one
};

namespace ui {

// The canvas's own placement: the whole screen, centred, scaled by its scale factor.
Placement CanvasPlacement(const Canvas& canvas);
// A child's placement within its parent's.
Placement ChildPlacement(const Placement& parent, const Transform& child);
// Worked out down from its root canvas, or from the top of its hierarchy when it has none.
Placement PlacementOf(const Transform& transform);
// The outermost canvas on the object or above it, enabled or not; null when there is none.
Canvas* RootCanvasOf(const GameObject& object);

GroupState ApplyGroups(GroupState state, const GameObject& object);
GroupState GroupStateOf(const GameObject& object);

// Every active object of an active, enabled root canvas in draw order: the canvas object
// first, parents before their children, children in sibling order. The subtree of a disabled
// inner canvas is left out. Appends to out.
void LayOutCanvas(const Canvas& canvas, std::vector<UIElement>& out);

}  // namespace ui
}  // namespace engine
