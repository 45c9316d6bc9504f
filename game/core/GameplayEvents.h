/*
 * Expands one table into the static events through which fighting, rewards and feedback are
 * announced without the raiser knowing its listeners. Payloads are plain values, so a zero amount
 * still notifies, as the money option relies on.
 */
#pragma once

#include "engine/core/Vector3.h"
#include "game/core/EventHubTable.h"
#include "game/core/FinalResult.h"

// Combat, the special attack, character choice, coins and feedback.
#define HOPBRAWL_GAMEPLAY_EVENTS(X)      \
    X(SendFinalResult, FinalResult)      \
    X(CashCollected, int)                \
    X(CashSpent, int)                    \
    X(ClaimFinalMoney, int)              \
    X(Haptic, float)                     \
    X(Slowmotion, float)                 \
    X(OnPunch, Player*, engine::Vector3) \
    X(OnStrafe, int, engine::Vector3)    \
    X(PlayerEliminated, Player*)         \
    X(PlayerSpecial, bool)               \
    X(PlayerSpecialReady)                \
    X(SelectChar, int)                   \
    X(PlayerSpecialProgress, int, int)   \
    X(PlayerSpawned, Player*)

namespace CleanProject {

// The payloads carry Player only as a pointer, so this declaration is enough here.
class Player;

struct GameplayEvents {
    HOPBRAWL_EVENT_HUB(GameplayEvents, HOPBRAWL_GAMEPLAY_EVENTS)
};

}  // namespace CleanProject
