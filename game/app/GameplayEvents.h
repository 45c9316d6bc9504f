/*
 * Declares the static events through which combat code, the interface and observers such as the
 * run report exchange news without knowing one another.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/progress/FinalResult.h"

namespace CleanProject {

// A forward declaration suffices because the events carry only pointers to it; a handler that uses
// the fighter must include its full definition.
class Player;

// Combat, the special attack, character choice, coins and feedback.
struct GameplayEvents {
    static engine::Event<FinalResult> SendFinalResult;
    static engine::Event<int> CashCollected;
    static engine::Event<int> CashSpent;
    static engine::Event<int> ClaimFinalMoney;
    static engine::Event<float> Haptic;
    static engine::Event<float> Slowmotion;
    static engine::Event<Player*, engine::Vector3> OnPunch;
    static engine::Event<int, engine::Vector3> OnStrafe;
    static engine::Event<Player*> PlayerEliminated;
    static engine::Event<bool> PlayerSpecial;
    static engine::Event<> PlayerSpecialReady;
    static engine::Event<int> SelectChar;
    static engine::Event<int, int> PlayerSpecialProgress;
    static engine::Event<Player*> PlayerSpawned;

    static void Reset();
};

}  // namespace CleanProject
