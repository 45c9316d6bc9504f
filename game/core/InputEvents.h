#pragma once

#include "game/core/EventHubTable.h"

// The two tap commands.
#define HOPBRAWL_INPUT_EVENTS(X) \
    X(OnTapLeft)                 \
    X(OnTapRight)

namespace CleanProject {

struct InputEvents {
    HOPBRAWL_EVENT_HUB(InputEvents, HOPBRAWL_INPUT_EVENTS)
};

}  // namespace CleanProject
