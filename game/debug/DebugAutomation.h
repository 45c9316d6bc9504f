#pragma once

namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// `debug MEMBER [VALUE]` for every debug option by its member name (the two switches the game
// reads also by their field names), and the `debug` and `fps` parts of the state snapshot.
void RegisterDebugAutomation(engine::automation::Registry& registry);
// A window's `debugPanel` part of the state: whether the panel is open, where it is and where
// each of its controls was drawn; `click` takes those controls by name and presses them as a
// hand would. After the game's own bindings.
void RegisterDebugPanelBindings(engine::automation::Registry& registry);

}  // namespace hopbrawl
