/*
 * Checks that the two salted number types give back exactly the value put in, although they store
 * it in a form that varies from one object to the next. Conversion, comparison, text and hash are
 * tested on the types alone. The last test needs a running engine, because it draws twice from
 * engine::Random with one seed and expects the same numbers whether or not salted values are made
 * in between.
 */
#include <bit>
#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "game/saves/SFloat.h"
#include "game/saves/SInt.h"
#include "tests/support/EngineFixture.h"

namespace {

using Scrt::SFloat;
using Scrt::SInt;

TEST(SInt, ConvertsBackToTheSameNumberUnderEverySalt) {
    for (std::int32_t v : {0, 3, -1, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()}) {
        const SInt salted = v;
        EXPECT_EQ(static_cast<std::int32_t>(salted), v);
        EXPECT_EQ(salted.ToString(), std::to_string(v));
    }
    SInt three(3);
    EXPECT_TRUE(three.Equals(3));
    EXPECT_FALSE(three.Equals(4));
    three = 4;  // a new value, a new salt
    EXPECT_TRUE(three.Equals(4));
    EXPECT_EQ(three + 1, 5);  // reads as an int in arithmetic
}

TEST(SInt, TheSameNumberIsStoredDifferentlyEachTimeButACopyKeepsItsSalt) {
    std::set<std::int32_t> hashes;
    for (int i = 0; i < 16; ++i)
        hashes.insert(SInt(7).GetHashCode());
    // Asks for two distinct hashes among sixteen, not sixteen, so a salt that happens to repeat
    // does not fail the test.
    EXPECT_GT(hashes.size(), 1u);  // the hash covers the salted fields, not just 7

    const SInt original(7);
    const SInt copy = original;
    EXPECT_EQ(copy.GetHashCode(), original.GetHashCode());
}

TEST(SFloat, ConvertsBackBitForBit) {
    const float values[] = {-0.0f, 0.1f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0xFFC00007u)};
    for (float f : values) {
        const SFloat salted = f;
        // Compared as bits because float comparison misleads at both ends: a NaN never equals
        // itself, and -0.0f equals 0.0f even if the sign was lost.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(salted)),
                  std::bit_cast<std::uint32_t>(f));
    }
    EXPECT_TRUE(SFloat(0.5f).Equals(0.5f));
    EXPECT_TRUE(SFloat(-0.0f).Equals(0.0f));  // compared as floats
    EXPECT_FALSE(SFloat(std::nanf("")).Equals(std::nanf("")));
    EXPECT_EQ(SFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(SFloat(-2.0f).ToString(), "-2");

    std::set<std::int32_t> hashes;
    for (int i = 0; i < 16; ++i)
        hashes.insert(SFloat(1.0f).GetHashCode());
    EXPECT_GT(hashes.size(), 1u);
}

class SaltedNumbersInGame : public testing_support::EngineTest {};

TEST_F(SaltedNumbersInGame, SaltingLeavesTheSeededRandomSequenceAlone) {
    engine::Random::InitState(99);
    std::vector<int> plain;
    for (int i = 0; i < 8; ++i)
        plain.push_back(engine::Random::Range(0, 1000000));

    engine::Random::InitState(99);
    std::vector<int> withSalting;
    for (int i = 0; i < 8; ++i) {
        const SInt a = i;
        const SFloat b = static_cast<float>(i);
        // Both differences are 0 when the conversions are right, so the sum is the plain draw. A
        // shifted sequence or a wrong conversion would each show in the final comparison.
        withSalting.push_back(engine::Random::Range(0, 1000000) + (a - i) +
                              static_cast<int>(b - i));
    }
    EXPECT_EQ(withSalting, plain);
}

}  // namespace
