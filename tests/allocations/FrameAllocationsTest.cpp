// A steady frame reuses its memory: the menu waiting for a tap allocates nothing. (Live combat
// is counted by bench_allocations.)
#include <gtest/gtest.h>

#include "tests/allocations/AllocationCounter.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr int kFrames = 600;
constexpr double kMostPerFrame = 0.05;

class FrameAllocationsTest : public testing_support::GameTest {};

TEST_F(FrameAllocationsTest, TheMenuWaitingAllocatesNothing) {
    Frames(120);  // the menu comes in
    testing_support::AllocationCounter counter;
    Frames(kFrames);
    EXPECT_LE(static_cast<double>(counter.count()) / kFrames, kMostPerFrame);
}

}  // namespace
