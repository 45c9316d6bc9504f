#include "engine/render/ShownFrames.h"

namespace engine {

// Defined here, with the game, so that a window module loaded later shares the one pointer.
ShownFrames* ShownFrames::current_ = nullptr;

}  // namespace engine
