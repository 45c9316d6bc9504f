#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Layout.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // its draw order within its canvas
};

// Finds the graphics of its object's canvas under a screen point. Goes beside a root Canvas;
// elsewhere it finds nothing.
class GraphicRaycaster : public Behaviour {
  public:
    // Appends the hits, in no particular order.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Kept between frames so that the pass every frame allocates nothing.
    mutable std::vector<UIElement> elements_;
};

}  // namespace engine
