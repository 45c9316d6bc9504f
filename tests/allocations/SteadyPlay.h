#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Engine;
}

namespace testing_support {

// What a stretch of steady frames held and what it took from the heap. Steady: the menu waiting
// for its first tap, or live play once the level's screens have come in; the frames in which a
// level starts or ends and its screens change are not counted.
struct SteadyStretch {
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    int hits = 0;
    int dashes = 0;
    int falls = 0;
    int respawns = 0;
    int slowMotions = 0;
    int specials = 0;

    double perFrame() const {
        return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    }
};

enum class Driver {
    Menu,  // nobody taps
    Hand,  // the user's fighter dashes every third of a second and fires its special when ready;
           // every level ended is started again at once
    Bot,   // the autoplay bot plays through the whole interface
};

// Runs the game, booted into its start-up scene, for `count` stretches of `frames` steady
// frames each, after at least warmUpFrames of the same play uncounted, in which every kind of
// moment of play came twice (the first of everything may allocate: pools grow to the busiest
// moment, caches fill).
std::vector<SteadyStretch> PlaySteadyStretches(engine::Engine& engine, Driver driver, int count,
                                               int frames, int warmUpFrames);

}  // namespace testing_support
