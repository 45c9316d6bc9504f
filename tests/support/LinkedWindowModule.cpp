#include "engine/window/DesktopWindowModule.h"

// Compiled into the programs that open a window, a sound output or a game controller: they carry
// the window module in rather than loading it from beside a binary, and hand it over before any
// test runs. Programs without this file link none of the window's libraries.
namespace {

const bool provided = (engine::ProvideWindowModule(&engine::LinkedWindowModule()), true);

}  // namespace
