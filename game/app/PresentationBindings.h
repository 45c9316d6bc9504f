#pragma once

namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// The `camera`, `fog`, `sky`, `post` and `particles` sections of the state snapshot.
void RegisterPresentationBindings(engine::automation::Registry& registry);

}  // namespace hopbrawl
