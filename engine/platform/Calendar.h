#pragma once

#include <cstdint>

namespace engine {

// Today on the machine's local calendar, in days since 1970-01-01.
std::int64_t LocalCalendarDay();

}  // namespace engine
