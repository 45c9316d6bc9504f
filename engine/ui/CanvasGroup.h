#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"

namespace engine {

// Fades, locks or lets the pointer through a whole branch of the interface at once. The alphas
// of the groups on an element and above it multiply; any group that is not interactable makes
// the buttons below it not interactable; any group that does not block raycasts lets the
// pointer through everything below it. An alpha of 0 alone changes neither clicks nor hits, as
// in common engines: a faded-out menu keeps working until it is also locked or let through.
// A disabled group has no effect.
class CanvasGroup final : public Behaviour {
  public:
    float alpha() const { return alpha_; }
    // Kept in [0, 1]; not a number counts as 0.
    void SetAlpha(float alpha) {
        alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    // The groups above it have no effect on it and its children.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
