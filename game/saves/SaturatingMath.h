#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace CleanProject {

// Saved counts stop at the int range rather than wrapping to the other end: a forged level of
// the largest int must not come back as the smallest.
inline std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return Saturate(std::int64_t{a} + b);
}

}  // namespace CleanProject
