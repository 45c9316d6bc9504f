/*
 * Tests a screen point against a fresh layout of the canvas, adding the raycast targets of each
 * element that holds the point. While enabled it is registered with the UI subsystem, where
 * EventSystem finds it.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISubsystem.h"

namespace engine {

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !isActiveAndEnabled()) return;
    // LayOutCanvas appends, so the elements of the last call must go first; clearing keeps the
    // capacity.
    elements_.clear();
    ui::LayOutCanvas(*canvas, elements_);
    for (const UIElement& e : elements_) {
        if (!e.groups.blocksRaycasts || !e.screenRect.Contains(screenPoint)) continue;
        for (const auto& component : e.gameObject->components()) {
            auto* graphic = TypeMatch<Graphic>(component.get());
            // The graphic's own enabled flag is enough here, as the layout lists active objects
            // only.
            if (!graphic || !graphic->alive() || !graphic->enabled() || !graphic->raycastTarget()) {
                continue;
            }
            // Graphics of one object share a depth, so they must stay in component order:
            // EventSystem::RaycastAll relies on it to put the last one on top.
            results.push_back({e.gameObject, graphic, canvas, canvas->sortingOrder(), e.depth});
        }
    }
}

void GraphicRaycaster::OnEnable() {
    UISubsystem::Get().Add(this);
}

void GraphicRaycaster::OnDisable() {
    if (UISubsystem* ui = UISubsystem::Find()) ui->Remove(this);
}

}  // namespace engine
