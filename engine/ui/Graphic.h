#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Something the interface draws in its object's rectangle. It receives the pointer when it is a
// raycast target, active and enabled, has area on the screen and every canvas group above it
// blocks raycasts; its colour's alpha does not matter for that.
class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Null for an object that fills its parent without one.
    RectTransform* rectTransform() const;
    // The root canvas it is drawn on, or null when it is on none.
    Canvas* canvas() const;
    // Where it is drawn, in screen pixels.
    Rect screenRect() const;

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
