#include "game/saves/Salt.h"

#include <chrono>
#include <random>

namespace Scrt {
namespace {

std::uint32_t SeedFromMachine() {
    try {
        return std::random_device{}();
    } catch (...) {
        // No entropy device: the clock still makes salts differ between runs.
        return static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

std::int32_t NextSalt() {
    static std::mt19937 generator(SeedFromMachine());
    return static_cast<std::int32_t>(generator());
}

}  // namespace Scrt
