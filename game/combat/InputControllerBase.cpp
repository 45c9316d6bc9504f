#include "game/combat/InputControllerBase.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/InputEvents.h"

namespace CleanProject {

void InputControllerBase::OnTick(float) {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (PoinerIsOnGUI()) return;
    if (engine::Input::mousePosition().x > static_cast<float>(engine::Screen::width()) * 0.5f) {
        InputEvents::OnTapRight();
    } else {
        InputEvents::OnTapLeft();
    }
}

bool InputControllerBase::PoinerIsOnGUI() {
    // Without an interface event system in the scenes every press is a tap.
    engine::EventSystem* events = engine::EventSystem::current();
    return events &&
           (events->IsPointerOverGameObject() || events->currentSelectedGameObject() != nullptr);
}

}  // namespace CleanProject
