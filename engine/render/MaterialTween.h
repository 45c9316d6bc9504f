#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens of a material's properties. The material's address is the target, so
// Tween::Kill(MaterialTween::Target(*material)) stops them; a running tween keeps its material.
class MaterialTween {
  public:
    static TweenTarget Target(const Material& material) { return TweenTarget::Key(&material); }
    // The float property from its value when the tween starts to value.
    static Tween Float(std::shared_ptr<Material> material, std::string property, float value,
                       float duration);
};

}  // namespace engine
