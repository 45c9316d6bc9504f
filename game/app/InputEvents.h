#pragma once

#include "engine/core/Event.h"

namespace CleanProject {

// The two tap commands.
struct InputEvents {
    static engine::Event<> OnTapLeft;
    static engine::Event<> OnTapRight;

    static void Reset();
};

}  // namespace CleanProject
