#pragma once

#include <string_view>

namespace engine::automation {

// How a script command is written and what it does, for the manual and for people; the driver's
// own table decides which commands exist.
struct CommandHelp {
    std::string_view usage;
    std::string_view summary;
};

// The help of the command with this name, or null when it has none.
const CommandHelp* FindCommandHelp(std::string_view name);

}  // namespace engine::automation
