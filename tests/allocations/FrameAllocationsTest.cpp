// A steady frame reuses its memory: the menu waiting, and live combat with its hits, dashes,
// falls, respawns, slow motion and specials, played by hand or by the bot, take (almost) nothing
// from the heap. Counted by a replaced operator new, which Bullet's allocations reach too.
#include <gtest/gtest.h>

#include <string>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "tests/allocations/AllocationCounter.h"
#include "tests/allocations/SteadyPlay.h"
#include "tests/support/GameFixture.h"

namespace {

using testing_support::Driver;

constexpr int kStretches = 3;
constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 600;
constexpr double kMostPerFrame = 0.05;

class FrameAllocationsTest : public testing_support::GameTest,
                             public ::testing::WithParamInterface<Driver> {};

TEST_P(FrameAllocationsTest, EveryStretchOfSteadyFramesAllocatesAtMostOnceInTwentyFrames) {
    const auto stretches = testing_support::PlaySteadyStretches(engine(), GetParam(), kStretches,
                                                                kFrames, kWarmUpFrames);
    int hits = 0;
    for (const auto& stretch : stretches) {
        EXPECT_LE(stretch.perFrame(), kMostPerFrame) << stretch.allocations << " allocations";
        hits += stretch.hits;
    }
    // The warm-up saw every kind of moment twice; the counted frames were combat too.
    if (GetParam() != Driver::Menu) {
        EXPECT_GT(hits, 0);
    }
}

std::string NameOf(const ::testing::TestParamInfo<Driver>& info) {
    switch (info.param) {
        case Driver::Menu:
            return "Menu";
        case Driver::Hand:
            return "ByHand";
        case Driver::Bot:
            return "ByTheBot";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Play, FrameAllocationsTest,
                         ::testing::Values(Driver::Menu, Driver::Hand, Driver::Bot), NameOf);

// Otherwise the physics would allocate unseen.
TEST(AllocationCounterTest, CountsThePhysicsLibrarysAllocations) {
    testing_support::AllocationCounter counter;
    delete new btSphereShape(1);
    EXPECT_EQ(counter.count(), 1u);
}

}  // namespace
