/*
 * Tweens a named float property of a material through a getter and a setter.
 */
#include "engine/render/MaterialTween.h"

#include "engine/core/Log.h"

namespace engine {

Tween MaterialTween::Float(std::shared_ptr<Material> material, std::string property, float value,
                           float duration) {
    if (!material) {
        Debug::LogWarning("MaterialTween.Float: no material to tween '" + property + "'");
        return {};
    }
    const TweenTarget target = Target(*material);
    // Both lambdas hold the shared pointer, so the material lives at least as long as they do.
    return Tween::To<float>(
        target, [material, property] { return material->GetFloat(property); },
        [material, property](const float& v) { material->SetFloat(property, v); }, value, duration);
}

}  // namespace engine
