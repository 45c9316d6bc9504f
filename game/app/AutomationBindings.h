#pragma once

namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// Plugs into the automation driver what only the game knows: every event of the five hubs by
// its full name ("GameEvents.GameStart"), with raising from script words and the trace's view
// of every payload; the game's sections of the state snapshot; the debug switches; the saved
// data; and the interface's buttons for clicks by name.
void RegisterAutomationBindings(engine::automation::Registry& registry);

}  // namespace hopbrawl
