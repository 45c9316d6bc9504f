#pragma once

#include <cstdint>
#include <vector>

#include "packaging/icon/Shape.h"

namespace icon {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Image {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// The drawing at `size` pixels square; edges are smoothed by sampling each pixel on a grid.
Image Rasterize(const std::vector<Shape>& art, int size);

}  // namespace icon
