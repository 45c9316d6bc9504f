#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// What a surface or the sky is drawn with: a main colour and named float and colour properties
// that shaders read ("_Intensity" of the sky). Held by shared_ptr, as an asset shared between
// the objects that use it; changes are seen by every user at once.
class Material {
  public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    Color color = Color::white();

    bool HasProperty(std::string_view property) const;
    // An unknown float reads 0 and an unknown colour white, as a shader's defaults would.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

  private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };

    std::string name_;
    // A material has a handful of properties: a list beats a map, and keeps its order.
    std::vector<Property<float>> floats_;
    std::vector<Property<Color>> colors_;
};

}  // namespace engine
