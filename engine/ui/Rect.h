#pragma once

#include <algorithm>

#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Lower and left edges belong to the rectangle, upper and right ones do not, so two
    // rectangles that share an edge never both hold a point and an empty one holds none.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace engine
