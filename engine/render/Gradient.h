#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A colour ramp: colour keys at times in [0, 1], in order.
struct GradientColorKey {
    Color color;
    float time = 0;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
};

}  // namespace engine
