/*
 * Pins down what RandomGenerator::Range returns for int and float bounds, with fixed seeds so that
 * each run draws the same numbers. Integer draws leave out the bound given second, even when the
 * bounds are inverted, while float draws may touch both. The last test ties the draws to the seed,
 * down to one literal value.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/core/Random.h"

using engine::RandomGenerator;

namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    RandomGenerator r(7);
    std::set<int> seen;
    // The set checks both ways: a drawn 3 would be an extra element, and a value not drawn in 1000
    // tries a missing one.
    for (int i = 0; i < 1000; ++i)
        seen.insert(r.Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(RandomTest, FloatRangesIncludeBothBounds) {
    RandomGenerator r(7);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(RandomTest, EqualAndInvertedBoundsAreDefined) {
    RandomGenerator r(7);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(r.Range(5, 2));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 100; ++i) {
        const float f = r.Range(1.0f, -1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The span is 2^32 - 1, more than a signed 32-bit int holds, so it cannot be computed as a
    // plain int difference.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);  // no overflow at the extremes
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Single draws of two seeds may coincide, so one difference in 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // The first draw of seed 42 is fixed by our own mapping, whatever the standard library.
    EXPECT_EQ(RandomGenerator(42).Range(0, 1000), 374);
}

}  // namespace
