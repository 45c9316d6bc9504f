/*
 * Combines the button's own flag and active state with the canvas groups on and above it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && ui::GroupStateOf(*gameObject()).interactable;
}

}  // namespace engine
