/*
 * Turns the current time into a day number that changes at local midnight, not at UTC midnight.
 */
#include "engine/platform/Calendar.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t LocalCalendarDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                           std::chrono::month{unsigned(local.tm_mon + 1)},
                                           std::chrono::day{unsigned(local.tm_mday)}};
    // The local date is counted without its time zone: 1970-01-02 gives 1.
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace engine
