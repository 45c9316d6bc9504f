#pragma once

namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// A windowed run's part of the automation snapshot: "render" with the draw calls of the last
// frame shown and where the main camera puts each fighter on the screen (pixels from the
// bottom-left, and the depth) and where each visible button and label is drawn ("shown": name
// to rectangle, and a button's colour), so tests can look at the right pixels. Headless runs have
// no such section, so their output stays as it was.
void RegisterRenderBindings(engine::automation::Registry& registry);

}  // namespace hopbrawl
