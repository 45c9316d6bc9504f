/*
 * Follows haptic requests from the call to the motors: a request is recorded even when nothing
 * rumbles, and its rumbled field tells how many pads it reached. A virtual pad logs the motor
 * pairs sent to it, so the record can be checked against real pulses. The main fixture turns
 * controllers on before a test asks for the haptics, and the headless one leaves them as they are.
 * The last test checks the motor arithmetic alone.
 */
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/services/Haptics.h"
#include "engine/services/RecordKeeping.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VirtualPad.h"

namespace {

using engine::Haptics;

using testing_support::VirtualPad;

// Counts the entries in which at least one motor runs. A pair of zeros is silence and adds
// nothing.
int Pulses(const VirtualPad& pad) {
    int n = 0;
    for (const auto& [low, high] : pad.rumbles)
        n += low != 0 || high != 0;
    return n;
}

class HapticsTest : public testing_support::EngineTest {
  protected:
    HapticsTest() { platform().UseControllers(true); }
};

TEST_F(HapticsTest, WithoutAControllerHapticsAreUnsupportedYetRequestsAreRecorded) {
    {
        // The inner scope ends the probe before haptics is asked for support. More than one
        // joystick means that another besides the probe is present.
        VirtualPad probe;  // only to see whether this machine has a real controller
        if (probe.attached() && SDL_NumJoysticks() > 1) GTEST_SKIP() << "a controller is attached";
    }
    Haptics& haptics = Haptics::Current();
    EXPECT_FALSE(haptics.IsSupported());
    Frames(6);
    haptics.TransientHaptic(0.1f, 0.2f, true, nullptr, -1);
    ASSERT_EQ(haptics.requests().size(), 1u);
    EXPECT_FLOAT_EQ(haptics.requests()[0].intensity, 0.1f);
    // Six frames at sixty a second put the request at 0.1 s.
    EXPECT_NEAR(haptics.requests()[0].time, 0.1, 1e-9);
    EXPECT_EQ(haptics.requests()[0].rumbled, 0);
    EXPECT_EQ(log.lines().size(), 0u);
}

// A headless run does not probe the machine for controllers: even an attached one is left alone.
class HeadlessHapticsTest : public testing_support::EngineTest {};

TEST_F(HeadlessHapticsTest, AHeadlessRunLooksForNoController) {
    VirtualPad pad;
    // Without this check the test would pass for the wrong reason whenever no virtual pad could be
    // made.
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    Haptics& haptics = Haptics::Current();
    EXPECT_FALSE(haptics.IsSupported());
    haptics.TransientHaptic(0.5f, 0, true, nullptr, -1);
    ASSERT_EQ(haptics.requests().size(), 1u);
    EXPECT_EQ(haptics.requests()[0].rumbled, 0);
}

// A week of hits must not grow the record without end.
TEST_F(HapticsTest, TheRecordKeepsOnlyTheLatestRequests) {
    Haptics& haptics = Haptics::Current();
    // More than twice the limit, so the record must have been trimmed by the end.
    const int requests = static_cast<int>(engine::kMostRecords) * 2 + 7;
    for (int i = 0; i < requests; ++i)
        haptics.TransientHaptic(static_cast<float>(i) / static_cast<float>(requests), 0, false,
                                nullptr, -1);
    EXPECT_LE(haptics.requests().size(), engine::kMostRecords);
    // Trimming may drop a large part at once, but at least half the limit has to remain.
    EXPECT_GE(haptics.requests().size(), engine::kMostRecords / 2);
    EXPECT_FLOAT_EQ(haptics.requests().back().intensity,
                    static_cast<float>(requests - 1) / static_cast<float>(requests));
}

TEST_F(HapticsTest, AnAttachedRumblePadMakesHapticsSupportedAndRumbles) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    Haptics& haptics = Haptics::Current();
    EXPECT_TRUE(haptics.IsSupported());

    // Controller -1 and controller 0 both reach the single pad here, while index 1 finds none.
    haptics.TransientHaptic(0.1f, 0.2f, true, nullptr, -1);
    haptics.TransientHaptic(0.3f, 0.2f, false, nullptr, -1);  // rumble not allowed
    haptics.TransientHaptic(0.3f, 0.2f, true, nullptr, 1);    // no controller 1
    haptics.TransientHaptic(0.3f, 0.2f, true, nullptr, 0);
    ASSERT_EQ(haptics.requests().size(), 4u);
    EXPECT_EQ(haptics.requests()[0].rumbled, 1);
    EXPECT_EQ(haptics.requests()[1].rumbled, 0);
    EXPECT_EQ(haptics.requests()[2].rumbled, 0);
    EXPECT_EQ(haptics.requests()[3].rumbled, 1);
    // Four requests but two pulses, matching the two entries marked as rumbled.
    ASSERT_EQ(Pulses(pad), 2);
    EXPECT_EQ(pad.rumbles.front(), Haptics::MotorStrengths(0.1f, 0.2f));

    pad.Detach();
    // The loss is seen at once, with no frame run in between.
    EXPECT_FALSE(haptics.IsSupported());
}

TEST(HapticMotors, SharpnessMovesStrengthToTheHighMotorAndEverythingIsClamped) {
    using Motors = std::pair<std::uint16_t, std::uint16_t>;
    EXPECT_EQ(Haptics::MotorStrengths(1, 0), Motors(65535, 0));
    EXPECT_EQ(Haptics::MotorStrengths(1, 1), Motors(0, 65535));
    // Each motor gets 0.5 * 0.5 * 65535 = 16383.75, rounded to 16384.
    EXPECT_EQ(Haptics::MotorStrengths(0.5f, 0.5f), Motors(16384, 16384));
    // Intensity 3 is cut to 1 and sharpness -1 raised to 0, which gives the same pair as (1, 0).
    EXPECT_EQ(Haptics::MotorStrengths(3, -1), Motors(65535, 0));
    EXPECT_EQ(Haptics::MotorStrengths(-2, 0.2f), Motors(0, 0));
}

}  // namespace
