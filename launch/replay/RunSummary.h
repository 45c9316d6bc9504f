#pragma once

#include <string>

namespace engine {
class Engine;
}
namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// "replay: F frames, level L, coins C, digest HEX": how a run ended, in one line that a
// recording and its replay both print, so the two can be compared at a glance. The digest is
// of the final state snapshot, less what only a window has (what the renderer drew).
std::string RunSummary(engine::Engine& engine, const engine::automation::Registry& registry);

}  // namespace hopbrawl
