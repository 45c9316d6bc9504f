#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seeded uniform generator. The mapping from raw draws to ranges is our own, so that one seed
// gives the same numbers with any standard library.
class RandomGenerator {
  public:
    explicit RandomGenerator(std::uint32_t seed = 0) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // [min, max); equal bounds give min; inverted bounds give a value in (max, min].
    int Range(int min, int max);
    // [min, max]; inverted bounds give a value in [max, min].
    float Range(float min, float max);
    // [0, 1].
    float value();

  private:
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }
    std::mt19937 engine_;
};

// The game's one generator (seeded from the command line).
class Random {
  public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static void InitState(std::uint32_t seed);
};

}  // namespace engine
