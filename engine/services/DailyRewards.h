#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Text;

// One day's prize: coins, or something else the game hands out by its label.
struct DailyReward {
    bool isCurrency = true;
    int reward = 0;
    std::string label;
};

// The daily-rewards kit: a prize a day for a streak of days 1 to 7. One day can
// be claimed per calendar day; a claim on the day after the last one moves the
// streak on (after day 7 it starts again at 1), any other claim starts it at
// day 1. The last claimed calendar day and streak day are the kit's own saved
// entries. The calendar comes from a clock that tests replace.
class DailyRewards : public Behaviour {
  public:
    static constexpr const char* kLastClaimKey = "DAILY_REWARDS_LAST_CLAIM_DAY";
    static constexpr const char* kStreakKey = "DAILY_REWARDS_STREAK_DAY";
    static constexpr int kDays = 7;

    // Days since 1970-01-01 on the local calendar.
    using DayClock = std::function<std::int64_t()>;

    // Set by the scene: the prizes of days 1 to 7, in order.
    std::vector<DailyReward> rewards;

    // Raised with the claimed day (1 to 7) after the claim is saved.
    Event<int> onClaimPrize;

    // The kit with that index among the active ones (0: the kit), or none.
    static DailyRewards* GetInstance(int index = 0);

    // The local calendar of the machine's clock.
    static std::int64_t LocalCalendarDay();
    // The day the platform gives: the machine's, or a recorded run's.
    static std::int64_t PlatformDay();
    void SetDayClock(DayClock clock);
    std::int64_t today() const;

    bool CanClaimPrize() const;
    // The streak day a claim now would give (1 to 7).
    int availableDay() const;
    // The streak day of the last claim; 0 before the first.
    int lastClaimedDay() const;
    // Claims today's prize: false, changing nothing, if it was claimed already
    // today.
    bool ClaimPrize();

    // The prize of a streak day; a day the kit has no prize for gives a
    // non-currency prize of 0, with a warning.
    DailyReward GetReward(int day) const;

    // Offers today's prize, when there is one to claim; true when the offer is shown.
    bool Show();
    void Hide();
    bool isShown() const;
    // "Day 3: 100 coins", the offer's line for a streak day.
    std::string PrizeText(int day) const;

    static constexpr int kSortingOrder = 50;  // above the game's screens

  private:
    void BuildOffer();
    void Claim();

    DayClock clock_ = &PlatformDay;
    Ref<GameObject> _offer;
    Ref<Text> _prizeText;
};

}  // namespace engine
