#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

// How a surface is drawn: a main colour and named colour and float properties ("_Intensity"),
// which code and tweens set by name and the renderer reads by name. A property never set reads
// as its default (0, or clear for colours); setting one makes it.
class Material {
  public:
    explicit Material(std::string name = "Material", Color color = Color::white())
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property, Color fallback = Color::clear()) const;
    void SetColor(std::string_view property, Color value);

    // For tweens that target the material: alive as long as the material.
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  private:
    std::string name_;
    Color color_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

}  // namespace engine
