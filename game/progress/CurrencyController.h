#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/core/ControllerBase.h"
#include "game/core/FinalResult.h"

namespace engine {
class DailyRewards;
}

namespace CleanProject {

class Player;

// The one part that pays coins in play: the won level's reward (10 coins a hit
// of the user's fighter), collected cash such as the prize chest, and the coin
// prizes of the daily rewards.
class CurrencyController : public ControllerBase {
  public:
    static constexpr int kCoinsPerHit = 10;

    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

    void CashCollected(int amount);
    void CashSpent(int amount);
    void ClaimFinalMoney(int multiplier);
    void LevelPassed();
    void OnPunch(Player* player, engine::Vector3 position);
    void OnClaimPrizeDailyRewards(int day);

    void AddCoins(int amount);
    void CoinsSpent(int amount);

    const FinalResult& finalResult() const { return _finalResult; }
    int playerPointsCounter() const { return _playerPointsCounter; }

  private:
    int _bonus = 1;
    FinalResult _finalResult;
    int _playerPointsCounter = 0;
    // The kit subscribed to, so that exactly it is unsubscribed.
    engine::Ref<engine::DailyRewards> _dailyRewards;
};

}  // namespace CleanProject
