/*
 * Lists volumes in the order they were enabled, so disabling the front one hands over to the next.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

namespace engine {

PostProcessVolume* PostProcessVolume::active() {
    return enabled_.empty() ? nullptr : enabled_.front();
}

void PostProcessVolume::OnEnable() {
    enabled_.push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine
