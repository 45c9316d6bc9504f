#include "engine/render/Material.h"

#include <cmath>

namespace engine {

bool Material::HasProperty(std::string_view property) const {
    return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const auto found = floats_.find(property);
    return found == floats_.end() ? fallback : found->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // A value that is not a number would turn whatever it scales into black or white noise.
    if (!std::isfinite(value)) return;
    const auto found = floats_.find(property);
    if (found == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        found->second = value;
    }
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const auto found = colors_.find(property);
    return found == colors_.end() ? fallback : found->second;
}

void Material::SetColor(std::string_view property, Color value) {
    const auto found = colors_.find(property);
    if (found == colors_.end()) {
        colors_.emplace(std::string(property), value);
    } else {
        found->second = value;
    }
}

}  // namespace engine
