/*
 * Pins down how the controller slows game time and brings it back, with frames of 1/60 s and its
 * tick called by hand. Slowmotion(5) sets the time scale to 0.01 at once, then the ticks raise it
 * in a straight line: after n of the 300 ticks it is n / 300. The physics step follows at 0.02
 * times the scale.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "game/combat/TimeControllerBase.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "tests/support/EngineFixture.h"

using CleanProject::TimeControllerBase;
using engine::Time;

namespace {

class TimeControllerTest : public testing_support::EngineTest {
  protected:
    TimeControllerTest() {
        // The hubs are shared statics, so handlers left by other tests are cleared before the
        // controller subscribes.
        CleanProject::ResetEventHubs();
        controller->OnSubscribeEvents();
    }
    ~TimeControllerTest() override {
        controller->OnUnsubscribeEvents();
        CleanProject::ResetEventHubs();
    }
    // One frame with the controller's tick, as the main loop would run it.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            controller->OnTick(static_cast<float>(Time::deltaTime()));
        }
    }
    // Set up before the constructor body runs, which already subscribes through it.
    TimeControllerBase* controller =
        engine::GameObject::Create("time")->AddComponent<TimeControllerBase>();
};

TEST_F(TimeControllerTest, AFallDropsTimeAndRampsItBackOverRealSeconds) {
    CleanProject::GameplayEvents::Slowmotion(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.0002, 1e-9);

    Tick(1);
    // The first step replaces the 0.01 instead of adding to it: 1/300 is about 0.0033.
    EXPECT_NEAR(Time::timeScale(), 1.0 / 300, 1e-6);  // below the first 0.01
    Tick(59);
    EXPECT_NEAR(Time::timeScale(), 0.2, 1e-5);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.004, 1e-6);
    Tick(240);
    EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02, 1e-9);
}

TEST_F(TimeControllerTest, ASecondFallRestartsTheRamp) {
    CleanProject::GameplayEvents::Slowmotion(5);
    Tick(60);
    CleanProject::GameplayEvents::Slowmotion(5);
    Tick(60);
    // 60 ticks after the second fall, not 120 after the first, which would give 0.4.
    EXPECT_NEAR(Time::timeScale(), 0.2, 1e-5);
    Tick(239);
    EXPECT_LT(Time::timeScale(), 1);
    Tick(1);
    EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControllerTest, ZeroLengthMeansNormalSpeedAtTheNextTick) {
    CleanProject::GameplayEvents::Slowmotion(0);
    Tick(1);
    EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
}

// Each of these would freeze game time until the next match; the ramp under way goes on.
TEST_F(TimeControllerTest, ANegativeOrEndlessLengthIsRefusedWithAWarning) {
    CleanProject::GameplayEvents::Slowmotion(5);
    Tick(60);
    for (const float length : {-1.0f, std::nanf(""), INFINITY}) {
        log.Clear();
        CleanProject::GameplayEvents::Slowmotion(length);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << length;
    }
    Tick(1);
    // Refused calls neither restart nor lengthen the ramp: 60 ticks before them and one after give
    // 61/300.
    EXPECT_NEAR(Time::timeScale(), 61.0 / 300, 1e-5);
    Tick(239);
    EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControllerTest, GameStartEndsAnySlowMotion) {
    CleanProject::GameplayEvents::Slowmotion(5);
    Tick(30);
    // Takes effect inside the event, with no tick in between; the scale was at 30/300.
    CleanProject::GameEvents::GameStart();
    EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02, 1e-9);
}

}  // namespace
