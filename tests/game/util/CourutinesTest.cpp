/*
 * Pins down when the coroutine helpers call back, by stepping the engine a set number of frames
 * and reading counters and recorded values. Sixty frames make one second here, so waits given in
 * seconds turn into frame counts. A helper called from a test body starts between frames, while
 * one called from a Start method begins inside a frame, and the frame-counting test depends on
 * that difference.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/util/Courutines.h"
#include "tests/support/EngineFixture.h"

using NorboExtension::Courutines::Extensions;
using testing::ElementsAre;

namespace {

class Host : public engine::Behaviour {};

class CourutinesTest : public testing_support::EngineTest {
  protected:
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int callbacks = 0;
    Extensions::Callback Count() {
        return [this] { ++callbacks; };
    }
};

TEST_F(CourutinesTest, DelayOfZeroCallsBackInTheNextFrame) {
    Extensions::Delay(host, 0, Count());
    EXPECT_EQ(callbacks, 0);
    Frames(1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CourutinesTest, WaitForFramesCountsEndsOfFrames) {
    Extensions::WaitForFrames(host, 0, Count());
    EXPECT_EQ(callbacks, 1);  // inside the start call

    struct Starter : engine::Behaviour {
        std::function<void()> onStart;
        void Start() override { onStart(); }
    };
    std::vector<std::int64_t> when;
    auto* starter = engine::GameObject::Create("s")->AddComponent<Starter>();
    // Start has not run when AddComponent returns, so the function can still be set here; the
    // first of the three frames then calls it.
    starter->onStart = [&] {
        Extensions::WaitForFrames(starter, 1, [&] { when.push_back(engine::Time::frameCount()); });
        Extensions::WaitForFrames(starter, 2, [&] { when.push_back(engine::Time::frameCount()); });
    };
    Frames(3);
    EXPECT_THAT(when, ElementsAre(1, 2));  // the starting frame's end, then the next one's
}

TEST_F(CourutinesTest, TheCountdownShowsThreeTwoOneAndStartsAfterThreeSeconds) {
    int counter = 4;
    std::vector<std::string> shown;
    double startedAt = -1;
    // The condition is tested before each repeat and the one-second pause follows each, the last
    // included. The counter goes 4 to 3 inside the call, to 2 at one second and to 1 at two; at
    // three seconds the condition fails and the end callback runs.
    Extensions::RepeatUntil(
        host, [&] { return counter != 1; }, [&] { shown.push_back(std::to_string(--counter)); },
        [&] { startedAt = engine::Time::time(); }, 1);
    EXPECT_THAT(shown, ElementsAre("3"));
    Frames(60);
    EXPECT_THAT(shown, ElementsAre("3", "2"));
    Frames(60);
    EXPECT_THAT(shown, ElementsAre("3", "2", "1"));
    Frames(59);
    EXPECT_LT(startedAt, 0);
    Frames(1);
    EXPECT_NEAR(startedAt, 3.0, 1e-9);
}

TEST_F(CourutinesTest, ConditionsFalseAtOnceCallBackInsideTheStartCall) {
    int repeats = 0;
    Extensions::RepeatUntil(
        host, [] { return false; }, [&] { ++repeats; }, Count());
    Extensions::WaitUntil(
        host, [] { return false; }, Count());
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(CourutinesTest, WaitUntilWaitsWhileTheConditionHolds) {
    bool holding = true;
    // Despite its name, the wait lasts while the condition is true and ends once it turns false.
    Extensions::WaitUntil(
        host, [&] { return holding; }, Count());
    Frames(5);
    EXPECT_EQ(callbacks, 0);
    holding = false;
    Frames(1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CourutinesTest, LerpRisesOverItsTimeAndEndsAtOrAboveOne) {
    std::vector<float> values;
    // Half a second is 30 frames; the bounds allow one either way for rounding, and the last value
    // may pass 1.
    Extensions::Lerp(
        host, 0.5f, [&](float t) { values.push_back(t); }, Count());
    Frames(40);
    ASSERT_GE(values.size(), 29u);
    ASSERT_LE(values.size(), 31u);
    EXPECT_GT(values.front(), 0);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GE(values.back(), 1.0f);
    EXPECT_EQ(callbacks, 1);

    values.clear();
    Extensions::Lerp(
        host, 0, [&](float t) { values.push_back(t); }, Count());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(callbacks, 2);
}

TEST_F(CourutinesTest, DeactivatingTheHostMeansTheCallbackNeverRuns) {
    Extensions::Delay(host, 0.5f, Count());
    Frames(10);
    // Switching the host off drops the pending wait for good: switching it on again does not
    // revive it, though 60 further frames far outlast the 30 it needed.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CourutinesTest, RepeatForeverRunsUntilStopped) {
    int repeats = 0;
    auto handle = Extensions::RepeatForever(host, [&] { ++repeats; });
    Frames(9);
    handle.Stop();
    Frames(5);
    // One repeat inside the starting call and nine in the frames before the stop.
    EXPECT_EQ(repeats, 10);
}

TEST_F(CourutinesTest, AbsentCallbacksEndQuietlyAndAbsentConditionsAreReported) {
    Extensions::Delay(host, 0);
    Extensions::WaitForFrames(host, 1);
    Frames(2);
    EXPECT_EQ(log.lines().size(), 0u);

    Extensions::RepeatUntil(host, nullptr, Count(), Count());
    Extensions::Lerp(host, 1, nullptr, Count());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
