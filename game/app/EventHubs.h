#pragma once

#include "game/app/DebugEvents.h"
#include "game/app/GameEvents.h"
#include "game/app/GameplayEvents.h"
#include "game/app/InputEvents.h"
#include "game/app/SettingsEvents.h"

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
