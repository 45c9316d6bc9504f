/*
 * Tests the tween engine itself: timing, order of completion, killing, lost targets and failures.
 * Most tests use a Dial, a plain number with its own target key, and read it after a set number of
 * frames at sixty a second. A tween reads its start value when it begins, not when it is made. It
 * is then stepped once a frame in creation order, with its completion called as part of its own
 * step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Vector3;
using tween_test::Dial;
using tween_test::TweenTest;

TEST_F(TweenTest, RunsOnTheGameClockAndLandsExactlyOnItsEnd) {
    Dial dial;
    dial.value = 2;
    dial.To(0.1f, 0.5f).SetEase(Ease::Linear);
    Frames(15);  // a quarter of a second
    // Half of 30 frames: 2 - 1.9 * 0.5 = 1.05.
    EXPECT_FLOAT_EQ(dial.value, 2 + (0.1f - 2) * 0.5f);
    Frames(14);
    EXPECT_NE(dial.value, 0.1f);
    Frames(1);
    // Exact equality, although 0.1 has no exact float form: the end value is stored as given.
    EXPECT_EQ(dial.value, 0.1f);
    // A finished tween leaves the manager by itself.
    EXPECT_EQ(manager().activeCount(), 0);
}

TEST_F(TweenTest, QuadOutIsTheDefaultEase) {
    Dial dial;
    dial.To(8, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(dial.value, 6);  // 0.75 of the way at half time
}

TEST_F(TweenTest, ElasticOutOvershootsAndSettles) {
    Dial dial;
    float peak = 0;
    dial.To(1, 1).SetEase(Ease::OutElastic);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, dial.value);
    }
    EXPECT_GT(peak, 1.3f);
    EXPECT_EQ(dial.value, 1.0f);
}

TEST_F(TweenTest, AnAnimationCurveShapesTheProgress) {
    Dial dial;
    // Up to the end in the first half, then back to the start.
    dial.To(10, 1).SetEase(engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    // At 0.5 the curve stands on its middle key, 1, which maps to the full 10.
    Frames(30);
    EXPECT_NEAR(dial.value, 10, 1e-4);
    Frames(30);
    // A curve that does not end on 1 leaves the value where the curve ends.
    EXPECT_EQ(dial.value, 0.0f);
}

// Starts a tween from inside Update and notes the game time at which it completes.
class Starter : public engine::Behaviour {
  public:
    // -1 means not yet, as game time does not go below zero.
    double startedAt = -1, completedAt = -1;
    Dial dial;

  protected:
    void Update() override {
        // Update comes every frame; without this guard a new tween would be started each time.
        if (startedAt >= 0) return;
        startedAt = engine::Time::time();
        dial.To(1, 0.25f).OnComplete([this] { completedAt = engine::Time::time(); });
    }
};

TEST_F(TweenTest, ATweenMadeInUpdateCompletesItsDurationLaterOnTheGameClock) {
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
    Frames(3);
    Frames(15);
    // The small tolerance leaves no room for a frame gained or lost, which would shift the result
    // by about 0.017.
    EXPECT_NEAR(starter->completedAt - starter->startedAt, 0.25, 1e-9);
}

TEST_F(TweenTest, ADelayWaitsThenStartsFromTheValueAtThatMoment) {
    Dial dial;
    // This value must not be used: starting from 5, the halfway check below would read 7.5 and not
    // 5.
    dial.value = 5;
    dial.To(10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    // Set after the tween was made: the tween reads its start when the delay is over.
    dial.value = 0;
    Frames(30);
    EXPECT_EQ(dial.value, 0.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(dial.value, 5);
    Frames(15);
    EXPECT_EQ(dial.value, 10.0f);
}

TEST_F(TweenTest, CompletionsRunOnceInCompletionThenCreationOrder) {
    Dial a, b, c;
    std::vector<std::string> order;
    a.To(1, 0.5f).OnComplete([&] { order.push_back("a"); });
    b.To(1, 0.25f).OnComplete([&] { order.push_back("b"); });
    c.To(1, 0.5f).OnComplete([&] { order.push_back("c"); });
    // Only b, with 0.25 s, is due after 15 frames.
    Frames(15);
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
    // a and c fall due together at frame 30 and run in the order they were made. The 45 frames
    // beyond that would expose a repeated call.
    Frames(60);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(TweenTest, ATweenMadeByACompletionStartsInTheNextFrame) {
    Dial first, second;
    second.value = 3;
    bool secondDone = false;
    // The second tween has no duration at all, so only the rule about new tweens holds it back.
    first.To(1, 0.1f).OnComplete([&] { second.To(0, 0).OnComplete([&] { secondDone = true; }); });
    Frames(6);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.value, 3.0f);
    EXPECT_FALSE(secondDone);
    // One frame is enough for it to start, land and complete.
    Frames(1);
    EXPECT_EQ(second.value, 0.0f);
    EXPECT_TRUE(secondDone);
}

TEST_F(TweenTest, KillStopsEveryTweenOfOneTargetWhereItStands) {
    auto* box = Make("Box");
    auto* other = Make("Other");
    bool completed = false;
    Tween::Scale(box, Vector3{3, 3, 3}, 1).OnComplete([&] { completed = true; });
    Tween::MoveLocalY(box, 10, 1).OnComplete([&] { completed = true; });
    Tween::Scale(other, Vector3{3, 3, 3}, 1);
    Frames(30);
    const Vector3 scale = box->localScale();
    const Vector3 place = box->localPosition();

    // Returns how many tweens were stopped, here the scale and the move; other's tween has its own
    // target and runs on.
    EXPECT_EQ(Tween::Kill(box), 2);
    EXPECT_EQ(Tween::Kill(box), 0);
    Frames(60);
    EXPECT_EQ(box->localScale(), scale);
    EXPECT_EQ(box->localPosition(), place);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other->localScale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, KillThenANewTweenTakesOver) {
    Dial dial;
    dial.To(100, 1);
    Frames(10);
    // Ten frames into a 60-frame tween. Left alive, the old one would still be writing the dial
    // when the new one ends at frame 40.
    Tween::Kill(dial.target());
    dial.To(-1, 0.5f);
    Frames(30);
    EXPECT_EQ(dial.value, -1.0f);
}

TEST_F(TweenTest, ACompletionCanKillATweenDueInTheSameFrame) {
    Dial a, b;
    bool bDone = false;
    // a was made first and is stepped first, so its completion removes b before b takes its last
    // step. If completions ran after all steps, b would already be at 1.
    a.To(1, 0.5f).OnComplete([&] { Tween::Kill(b.target()); });
    b.To(1, 0.5f).OnComplete([&] { bDone = true; });
    Frames(30);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_NE(b.value, 1.0f);
    EXPECT_FALSE(bDone);
}

TEST_F(TweenTest, AHandleKillsItsTweenAndReportsWhetherItRuns) {
    Dial dial;
    // The handle refers to the running tween and may be kept after the call that made it.
    Tween handle = dial.To(1, 1);
    EXPECT_TRUE(handle.isActive());
    Frames(6);
    handle.Kill();
    EXPECT_FALSE(handle.isActive());
    const float held = dial.value;
    Frames(60);
    EXPECT_EQ(dial.value, held);
    // Shaping a finished or empty tween does nothing.
    handle.SetDelay(1).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    Tween().SetDelay(1).Kill();
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndSlowMotionStretchesThem) {
    Dial dial;
    dial.To(1, 1).SetEase(Ease::Linear);
    Frames(30);
    engine::Time::SetTimeScale(0);
    // Frames go on but game time stands still, so 600 of them change nothing.
    Frames(600);
    EXPECT_FLOAT_EQ(dial.value, 0.5f);
    engine::Time::SetTimeScale(0.5);
    // At half speed 60 frames are half a second of game time, just what the tween has left.
    Frames(60);
    EXPECT_FLOAT_EQ(dial.value, 1);
    EXPECT_EQ(manager().activeCount(), 0);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetDropsSilently) {
    // Lines logged before this test's own steps would spoil the check for an empty log.
    log.Clear();
    auto* box = Make("Box");
    bool completed = false;
    Tween handle = Tween::Scale(box, Vector3::zero(), 1).OnComplete([&] { completed = true; });
    Frames(10);
    engine::Destroy(box->gameObject());
    // The handle is asked after a frame has run, giving the manager an update in which to notice
    // the loss.
    Frames(1);
    EXPECT_FALSE(handle.isActive());
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(manager().activeCount(), 0);
    EXPECT_TRUE(log.lines().empty());

    Dial dial;
    dial.To(1, 1).OnComplete([&] { completed = true; });
    Frames(10);
    // A target that is not an engine object reports its end through this flag, and the tween must
    // stop writing.
    dial.lifetime->alive = false;
    const float held = dial.value;
    Frames(60);
    EXPECT_EQ(dial.value, held);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AnInactiveTargetKeepsTweening) {
    auto* mark = Make("Mark");
    Tween::Scale(mark, 2, 0.5f);
    mark->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_EQ(mark->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, AFailingSetterOrCompletionIsReportedAndOthersGoOn) {
    Dial good;
    int calls = 0;
    // The address of calls serves as the target key, and the variable also counts the setter's
    // runs.
    Tween::To<float>(
        engine::TweenTarget::Key(&calls), [] { return 0.0f; },
        [&](const float&) {
            ++calls;
            throw std::runtime_error("label gone");
        },
        1, 1);
    good.To(1, 0.5f).OnComplete([] { throw std::runtime_error("no screen"); });
    Frames(40);
    // After the first throw the tween is dropped, not tried again in each of the 40 frames.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(good.value, 1.0f);
    EXPECT_TRUE(log.Contains("std.runtime_error in Tween.Update: label gone"));
    EXPECT_TRUE(log.Contains("std.runtime_error in Tween.OnComplete: no screen"));
    // One error for the setter and one for the completion; neither kept good from reaching its
    // end.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(TweenTest, BadTimesAndMissingTransformsAreRefusedWithAWarning) {
    Dial dial;
    // One warning each for the negative duration and the NaN delay. Both then count as zero, so
    // the value lands in the next frame.
    dial.To(4, -1).SetDelay(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    Frames(1);
    EXPECT_EQ(dial.value, 4.0f);

    // A missing transform yields an empty handle, so the chained SetEase still works.
    Tween none = Tween::Scale(nullptr, Vector3::one(), 1).SetEase(Ease::Linear);
    EXPECT_FALSE(none.isActive());
    EXPECT_TRUE(log.Contains("tween on a missing transform ignored"));
    Frames(1);
}

}  // namespace
