#include "game/progress/CurrencyController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/DailyRewards.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"

namespace CleanProject {
namespace {

// Products of a multiplier, a bonus and a score, held at the ends of the 32-bit
// range rather than wrapping round into a loss.
int ClampedProduct(std::int64_t a, std::int64_t b, std::int64_t c) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const std::int64_t ab = std::clamp(a * b, kLow, kHigh);
    return static_cast<int>(std::clamp(ab * c, kLow, kHigh));
}

}  // namespace

void CurrencyController::OnSubscribeEvents() {
    // Only a kit that exists now: one made later is not listened to.
    if (engine::DailyRewards* kit = engine::DailyRewards::GetInstance(0)) {
        _dailyRewards = kit;
        kit->onClaimPrize += {this, &CurrencyController::OnClaimPrizeDailyRewards};
    }
    GameplayEvents::CashCollected += {this, &CurrencyController::CashCollected};
    GameplayEvents::CashSpent += {this, &CurrencyController::CashSpent};
    GameplayEvents::ClaimFinalMoney += {this, &CurrencyController::ClaimFinalMoney};
    GameEvents::LevelPassed += {this, &CurrencyController::LevelPassed};
    GameplayEvents::OnPunch += {this, &CurrencyController::OnPunch};
}

void CurrencyController::OnUnsubscribeEvents() {
    if (engine::DailyRewards* kit = _dailyRewards.get()) {
        kit->onClaimPrize -= {this, &CurrencyController::OnClaimPrizeDailyRewards};
    }
    _dailyRewards = nullptr;
    GameplayEvents::CashCollected -= {this, &CurrencyController::CashCollected};
    GameplayEvents::CashSpent -= {this, &CurrencyController::CashSpent};
    GameplayEvents::ClaimFinalMoney -= {this, &CurrencyController::ClaimFinalMoney};
    GameEvents::LevelPassed -= {this, &CurrencyController::LevelPassed};
    GameplayEvents::OnPunch -= {this, &CurrencyController::OnPunch};
}

void CurrencyController::OnPunch(Player* player, engine::Vector3 /*position*/) {
    // The opponent's hits earn nothing.
    if (player && player->controlledByPlayer()) ++_playerPointsCounter;
}

void CurrencyController::LevelPassed() {
    _finalResult = FinalResult(ClampedProduct(_playerPointsCounter, kCoinsPerHit, 1), 1);
    GameplayEvents::SendFinalResult(_finalResult);
    // Only here: hits of lost attempts count toward the next level won.
    _playerPointsCounter = 0;
}

void CurrencyController::ClaimFinalMoney(int multiplier) {
    PrefsData::Currency::Add(ClampedProduct(multiplier, _finalResult.bonus, _finalResult.score));
    _bonus = 1;
}

void CurrencyController::CashCollected(int amount) {
    PrefsData::Currency::Add(ClampedProduct(amount, _bonus, 1));
}

void CurrencyController::CashSpent(int amount) {
    PrefsData::Currency::Spend(amount);
}

void CurrencyController::OnClaimPrizeDailyRewards(int day) {
    engine::DailyRewards* kit = engine::DailyRewards::GetInstance(0);
    const engine::DailyReward reward =
        kit ? kit->GetReward(day) : engine::DailyReward{false, 0, {}};
    if (reward.isCurrency) {
        PrefsData::Currency::Add(reward.reward);
        // The balance displays refresh on these.
        GameplayEvents::CashCollected(0);
        GameplayEvents::CashSpent(0);
    }
    // A prize is worth a write to disk at once: the only explicit save of the
    // game.
    engine::PlayerPrefs::Save();
}

void CurrencyController::AddCoins(int amount) {
    PrefsData::Currency::Add(amount);
}

void CurrencyController::CoinsSpent(int amount) {
    PrefsData::Currency::Spend(amount);
}

}  // namespace CleanProject
