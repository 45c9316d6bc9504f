#pragma once

#include "engine/platform/WindowModule.h"

namespace engine {

// The window module itself, for a program that links it in rather than loading it (tests and
// benchmarks hand it to ProvideWindowModule).
WindowModule& LinkedWindowModule();

}  // namespace engine

// What the game looks up after loading the module.
extern "C" engine::WindowModule* hopbrawl_window_module();
