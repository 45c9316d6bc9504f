/*
 * Keeps a material's float and colour properties in two lists searched by name. Setting an unknown
 * name adds it; reading one gives a default and adds nothing.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

// Serves both lists, const or not; the setters write through the iterator it returns.
template <class List>
auto Find(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.name == name; });
}

}  // namespace

// One name can be in both lists, as a float and as a colour with separate values.
bool Material::HasProperty(std::string_view property) const {
    return Find(floats_, property) != floats_.end() || Find(colors_, property) != colors_.end();
}

float Material::GetFloat(std::string_view property) const {
    const auto found = Find(floats_, property);
    return found == floats_.end() ? 0.0f : found->value;
}

void Material::SetFloat(std::string_view property, float value) {
    if (const auto found = Find(floats_, property); found != floats_.end()) {
        found->value = value;
    } else {
        floats_.push_back({std::string(property), value});
    }
}

Color Material::GetColor(std::string_view property) const {
    const auto found = Find(colors_, property);
    return found == colors_.end() ? Color::white() : found->value;
}

void Material::SetColor(std::string_view property, Color value) {
    if (const auto found = Find(colors_, property); found != colors_.end()) {
        found->value = value;
    } else {
        colors_.push_back({std::string(property), value});
    }
}

}  // namespace engine
