#pragma once

#include <cstdint>

namespace Scrt::PPSafeSettings {

// Both values are part of the saved-data format: changing either makes every protected value
// already saved read back as its default. Never change them.

// XOR-ed into every protected value before it is stored.
inline constexpr std::int32_t kValueMask = 0x2C9E5B17;
// The odd multiplier of the check mix; odd keeps each multiplication a bijection.
inline constexpr std::int32_t kCheckMultiplier = 0x045D9F3B;

}  // namespace Scrt::PPSafeSettings
