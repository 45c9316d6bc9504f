#pragma once

#include "engine/core/Color.h"

namespace engine {

// Hue, saturation and value, each in [0, 1].
struct HSV {
    float h = 0, s = 0, v = 0;
};

HSV RGBToHSV(Color c);
// Hue wraps round (1.25 is 0.25); saturation and value are taken as they are.
Color HSVToRGB(HSV hsv, float alpha = 1);

}  // namespace engine
