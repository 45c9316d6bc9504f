#include "engine/services/DailyRewards.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

DailyRewards* DailyRewards::GetInstance(int index) {
    if (index < 0) return nullptr;
    const std::vector<DailyRewards*> kits = FindObjectsOfType<DailyRewards>();
    return static_cast<std::size_t>(index) < kits.size() ? kits[static_cast<std::size_t>(index)]
                                                         : nullptr;
}

std::int64_t DailyRewards::LocalCalendarDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                           std::chrono::month{unsigned(local.tm_mon + 1)},
                                           std::chrono::day{unsigned(local.tm_mday)}};
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

void DailyRewards::SetDayClock(DayClock clock) {
    clock_ = clock ? std::move(clock) : DayClock(&LocalCalendarDay);
}

std::int64_t DailyRewards::today() const {
    return clock_();
}

int DailyRewards::lastClaimedDay() const {
    const int day = PlayerPrefs::GetInt(kStreakKey, 0);
    // An edited entry restarts the streak rather than pointing past the table.
    return day >= 1 && day <= kDays ? day : 0;
}

bool DailyRewards::CanClaimPrize() const {
    return !PlayerPrefs::HasKey(kLastClaimKey) || PlayerPrefs::GetInt(kLastClaimKey) != today();
}

int DailyRewards::availableDay() const {
    if (!PlayerPrefs::HasKey(kLastClaimKey)) return 1;
    const std::int64_t last = PlayerPrefs::GetInt(kLastClaimKey);
    const int streak = lastClaimedDay();
    if (last == today()) return streak > 0 ? streak : 1;
    // A clock turned back, like a missed day, breaks the streak.
    return last + 1 == today() && streak > 0 ? streak % kDays + 1 : 1;
}

bool DailyRewards::ClaimPrize() {
    if (!CanClaimPrize()) return false;
    const int day = availableDay();
    PlayerPrefs::SetInt(kLastClaimKey, static_cast<std::int32_t>(today()));
    PlayerPrefs::SetInt(kStreakKey, day);
    onClaimPrize(day);
    return true;
}

DailyReward DailyRewards::GetReward(int day) const {
    if (day < 1 || static_cast<std::size_t>(day) > rewards.size()) {
        Debug::LogWarningf("daily rewards: no prize for day {}", day);
        return {false, 0, {}};
    }
    return rewards[static_cast<std::size_t>(day) - 1];
}

}  // namespace engine
