#pragma once

#include <cstdint>

namespace Scrt {

// A fresh salt for SInt and SFloat, over the whole 32-bit range. Drawn from a generator of
// their own, seeded unpredictably, so that salting never moves the game's seeded random
// sequence and a run stays reproducible from its seed.
std::int32_t NextSalt();

}  // namespace Scrt
