#pragma once

namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// `debug MEMBER [VALUE]` for every debug option by its member name (the two switches the game
// reads also by their field names), and the `debug` and `fps` parts of the state snapshot.
void RegisterDebugAutomation(engine::automation::Registry& registry);

}  // namespace hopbrawl
