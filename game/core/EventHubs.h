#pragma once

#include "game/core/DebugEvents.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/InputEvents.h"
#include "game/core/SettingsEvents.h"

namespace CleanProject {

// Calls visit(hub) with each of the five hubs, in the order the automation lists their events.
template <class Visit>
void ForEachEventHub(Visit&& visit) {
    visit(GameEvents{});
    visit(GameplayEvents{});
    visit(InputEvents{});
    visit(SettingsEvents{});
    visit(DebugEvents{});
}

// Puts all five hubs back as a fresh launch has them: default handlers only, flags initial.
inline void ResetEventHubs() {
    ForEachEventHub([](auto hub) { hub.Reset(); });
}

}  // namespace CleanProject
