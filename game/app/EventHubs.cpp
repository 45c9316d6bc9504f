/*
 * Resets the five event hubs one after another, so a single call clears subscriptions across the
 * whole game.
 */
#include "game/app/EventHubs.h"

#include "game/app/DebugEvents.h"
#include "game/app/GameEvents.h"
#include "game/app/GameplayEvents.h"
#include "game/app/InputEvents.h"
#include "game/app/SettingsEvents.h"

namespace CleanProject {

void ResetEventHubs() {
    GameEvents::Reset();
    GameplayEvents::Reset();
    InputEvents::Reset();
    SettingsEvents::Reset();
    DebugEvents::Reset();
}

}  // namespace CleanProject
