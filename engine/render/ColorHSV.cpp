/*
 * Converts colours between RGB and hue, saturation and value, with the hue circle scaled to 0..1
 * and split into six sectors.
 */
#include "engine/render/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace engine {

HSV RGBToHSV(Color c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float range = hi - lo;
    HSV out;
    out.v = hi;
    out.s = hi > 0 ? range / hi : 0;
    // A grey has no hue: it stays 0, and returning here avoids dividing by a zero range.
    if (range <= 0) return out;
    float h;
    if (hi == c.r) {
        h = (c.g - c.b) / range;
    } else if (hi == c.g) {
        h = 2 + (c.b - c.r) / range;
    } else {
        h = 4 + (c.r - c.g) / range;
    }
    h /= 6;
    // Negative when red is highest and blue exceeds green: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
    // which wraps to 0.917.
    out.h = h < 0 ? h + 1 : h;
    return out;
}

Color HSVToRGB(HSV hsv, float alpha) {
    const float h = (hsv.h - std::floor(hsv.h)) * 6;
    // A tiny negative hue can round up to exactly 1, making h 6; the remainder brings it back to
    // sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float v = hsv.v, s = hsv.s;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

}  // namespace engine
