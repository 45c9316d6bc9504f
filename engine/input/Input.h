#pragma once

#include "engine/core/Vector3.h"
#include "engine/platform/InputState.h"

namespace engine {

// The game-facing view of the frame's InputState. Only button 0, the primary pointer, exists.
class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
};

class Screen {
  public:
    static int width();
    static int height();
};

}  // namespace engine
