/*
 * Turns raw 32-bit draws into numbers in a range, and forwards the static Random calls to the
 * current engine's generator. Callers of Random share one sequence, so an extra draw anywhere
 * shifts the numbers that follow.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int RandomGenerator::Range(int min, int max) {
    // Takes no draw, so equal bounds leave the sequence where it was.
    if (min == max) return min;
    const bool inverted = max < min;
    const std::int64_t low = inverted ? max : min;
    // Worked out in 64 bits, as the distance between two ints can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(inverted ? std::int64_t{min} - max : std::int64_t{max} - min);
    // Scales the draw to 0..span-1: with span 6, a draw of 2147483648 gives 3.
    const std::uint64_t offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    // Inverted: count down from min, so min is included and max is not.
    return inverted ? static_cast<int>(std::int64_t{min} - static_cast<std::int64_t>(offset))
                    : static_cast<int>(low + static_cast<std::int64_t>(offset));
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

float RandomGenerator::value() {
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

int Random::Range(int min, int max) {
    return Engine::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().value();
}
void Random::InitState(std::uint32_t seed) {
    Engine::Current().random().Seed(seed);
}

}  // namespace engine
