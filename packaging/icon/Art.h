#pragma once

#include <vector>

#include "packaging/icon/Shape.h"

namespace icon {

// The game's icon, back to front: two round fighters over the arena, one dashing in from the
// left, the other knocked back by the hit between them.
std::vector<Shape> IconArt();

}  // namespace icon
