#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

class Button;

// Sends the primary pointer to the interface, once a frame before Update:
//  - every frame it finds what the pointer is over (the topmost raycast target);
//  - a press selects the button it lands on (a press on anything else, or on nothing, clears
//    the selection) and remembers that button;
//  - a release on the button the press landed on clicks it, if it is interactable then.
// A press that hits a label or image inside a button counts for the button. So by the time
// Update code reads the pointer, the pass of this frame is done: a press on empty space has
// already cleared a selection a button press left behind.
class EventSystem : public Behaviour {
  public:
    // The first enabled event system, or null.
    static EventSystem* current();

    // Whether this frame's pass found the pointer over a raycast target of the interface.
    bool IsPointerOverGameObject() const { return hovered_.get() != nullptr; }
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }

    // Every raycast target under the point over all raycasters, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // This frame's pointer pass.
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Press(Button* target);
    void Release(Button* target);

    Ref<GameObject> hovered_;
    Ref<GameObject> selected_;
    Ref<Button> pressed_;
    mutable std::vector<RaycastResult> hits_;
};

}  // namespace engine
