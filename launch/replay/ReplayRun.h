#pragma once

#include "game/app/LaunchOptions.h"

namespace hopbrawl {

// Runs the replay the options name, headless or watched in a window, and returns the process's
// exit code: 1, after one line saying why, for a file that cannot be replayed.
int RunReplay(const LaunchOptions& options);

}  // namespace hopbrawl
