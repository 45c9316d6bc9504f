#pragma once

#include "game/app/LaunchOptions.h"

namespace hopbrawl {

// Runs the game as the options say and returns the process's exit code.
int Launch(const LaunchOptions& options);

}  // namespace hopbrawl
