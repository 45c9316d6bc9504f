#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A picture an image shows: a name, a size in pixels and, when the game generates it rather
// than naming a packaged picture, its pixels. Sprites are content: they are made once, kept for
// the whole run (by the scenes that define them) and shared by pointer.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // Row by row from the bottom, four bytes (r, g, b, a) a pixel; empty when not generated.
    std::vector<std::uint8_t> pixels;

    // A size that is not negative, and pixels that are either none or exactly width × height.
    bool valid() const;

    // One colour all over. Throws std::invalid_argument for a negative size.
    static Sprite Solid(std::string name, int width, int height, Color color);
};

}  // namespace engine
