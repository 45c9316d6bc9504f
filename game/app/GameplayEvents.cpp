/*
 * Defines the combat, coin and feedback events with their empty default handlers, and resets them
 * together. Unlike the game flow events, these change no flags, so raising one has an effect only
 * through its subscribers.
 */
#include "game/app/GameplayEvents.h"

namespace CleanProject {

// Every default handler here does nothing; it is there so that no list is ever empty.
engine::Event<FinalResult> GameplayEvents::SendFinalResult{[](FinalResult) {}};
engine::Event<int> GameplayEvents::CashCollected{[](int) {}};
engine::Event<int> GameplayEvents::CashSpent{[](int) {}};
engine::Event<int> GameplayEvents::ClaimFinalMoney{[](int) {}};
engine::Event<float> GameplayEvents::Haptic{[](float) {}};
engine::Event<float> GameplayEvents::Slowmotion{[](float) {}};
// Handlers must match the argument list exactly in order and type: here the fighter first, then a
// vector.
engine::Event<Player*, engine::Vector3> GameplayEvents::OnPunch{[](Player*, engine::Vector3) {}};
engine::Event<int, engine::Vector3> GameplayEvents::OnStrafe{[](int, engine::Vector3) {}};
engine::Event<Player*> GameplayEvents::PlayerEliminated{[](Player*) {}};
engine::Event<bool> GameplayEvents::PlayerSpecial{[](bool) {}};
engine::Event<> GameplayEvents::PlayerSpecialReady{[] {}};
engine::Event<int> GameplayEvents::SelectChar{[](int) {}};
engine::Event<int, int> GameplayEvents::PlayerSpecialProgress{[](int, int) {}};
engine::Event<Player*> GameplayEvents::PlayerSpawned{[](Player*) {}};

// Each event is named singly because their types differ too much for one loop. A new event needs
// its own line here, or its subscribers survive the reset.
void GameplayEvents::Reset() {
    SendFinalResult.Reset();
    CashCollected.Reset();
    CashSpent.Reset();
    ClaimFinalMoney.Reset();
    Haptic.Reset();
    Slowmotion.Reset();
    OnPunch.Reset();
    OnStrafe.Reset();
    PlayerEliminated.Reset();
    PlayerSpecial.Reset();
    PlayerSpecialReady.Reset();
    SelectChar.Reset();
    PlayerSpecialProgress.Reset();
    PlayerSpawned.Reset();
}

}  // namespace CleanProject
