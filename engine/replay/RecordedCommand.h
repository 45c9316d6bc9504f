#pragma once

#include <string>

namespace engine::automation {
class Registry;
}

namespace engine::replay {

// Carries out a recorded command line again, through the same registry a script uses: a raise,
// a debug member set or pressed. `autoplay` is only noted: the bot's presses are in the record
// and the bot does not run in a replay. A command that fails says so on the log, as it failed
// when it was recorded.
void CarryOut(const std::string& line, automation::Registry& registry);

}  // namespace engine::replay
