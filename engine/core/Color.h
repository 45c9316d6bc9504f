/*
 * A plain colour value with constexpr constants, interpolation by component and exact comparison.
 */
#pragma once

namespace engine {

// Four floats in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // t is not limited: from black to white, t = 1.5 gives r = 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
