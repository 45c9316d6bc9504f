#pragma once

#include <string>

#include "engine/automation/Registry.h"
#include "engine/debugpanel/DebugOption.h"

namespace engine::automation {

// The `debug` command's view of a panel option: it sets through the option's own setter, so
// a script changes an option exactly as a hand on the panel would. A value is taken as given
// (not snapped to the step) and refused outside the option's range. `name` defaults to the
// option's member.
DebugMember MemberFor(const DebugOption& option, std::string name = {});

// An option's current value as the automation shows it.
Json DebugValueJson(const DebugValue& value);

}  // namespace engine::automation
