#pragma once

#include <array>

#include "engine/core/Color.h"

namespace engine {
class ColorGradingSettings;
}

namespace engine::post {

// The colour grading of a frame as one linear map and a contrast around mid grey:
// out = (matrix × in − 0.5) × contrast + 0.5. White balance, hue shift and saturation are all
// linear in the colour, so they fold into the one matrix the shader applies.
struct ColorGradingTransform {
    // Row-major 3 × 3.
    std::array<float, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float contrast = 1;

    static ColorGradingTransform From(const ColorGradingSettings& settings);
    bool IsIdentity() const;
    Color Apply(Color c) const;
};

}  // namespace engine::post
