/*
 * Checks when coroutines started on a Behaviour run, wait, resume and end. A routine runs at once
 * up to its first co_await; after that the engine's frames drive it, so the tests alternate
 * between starting routines and calling Frames. Routines write the frame count into steps, which
 * shows the exact frame of each resumption. The last test builds engines at several frame rates
 * and compares routine waits with tweens of the same length.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Routine;
using testing::ElementsAre;

namespace {

// Adds nothing to Behaviour; it is just something for routines to be started on and to end with.
class Host : public Behaviour {};

class RoutineTest : public testing_support::EngineTest {
  protected:
    // The base fixture is constructed before this initializer runs, so the object is created after
    // the fixture's engine setup.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> steps;

    Routine WaitSeconds(double s) {
        steps.push_back("first step");
        co_await engine::Seconds(s);
        steps.push_back("after " + std::to_string(engine::Time::frameCount()));
    }
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall) {
    host->StartCoroutine(WaitSeconds(1));
    EXPECT_THAT(steps, ElementsAre("first step"));
}

TEST_F(RoutineTest, ASecondsWaitNeverResumesInTheFrameItBegan) {
    // Even a wait of zero suspends: the handle still runs after the call, and the second step
    // comes in frame 1.
    auto handle = host->StartCoroutine(WaitSeconds(0));
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_THAT(steps, ElementsAre("first step", "after 1"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ASecondsWaitCountsScaledGameTime) {
    host->StartCoroutine(WaitSeconds(1));
    Frames(59);
    EXPECT_EQ(steps.size(), 1u);
    Frames(1);  // sixty frames of 1/60 s make exactly one second
    EXPECT_THAT(steps, ElementsAre("first step", "after 60"));

    steps.clear();
    engine::Time::SetTimeScale(0);
    host->StartCoroutine(WaitSeconds(0.1));
    Frames(100);
    EXPECT_EQ(steps.size(), 1u);  // a time scale of zero holds the wait
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumes) {
    auto handle = host->StartCoroutine(WaitSeconds(0));
    handle.Stop();
    Frames(3);
    EXPECT_THAT(steps, ElementsAre("first step"));

    host->StartCoroutine(WaitSeconds(0));
    host->StartCoroutine(WaitSeconds(0));
    host->StopAllCoroutines();
    Frames(2);
    // One first step from the stopped routine and two from the later pair; a resumed one would
    // have added an "after" entry.
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostEndsItSilently) {
    host->StartCoroutine(WaitSeconds(0.5));
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);  // coming back does not revive it
    // Sixty frames are a full second, twice the wait, so a routine that had survived would have
    // shown its second step.
    Frames(60);
    EXPECT_THAT(steps, ElementsAre("first step"));

    host->StartCoroutine(WaitSeconds(0.5));
    engine::Destroy(host->gameObject());
    Frames(60);
    // One first step from each of the two starts and nothing more.
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, AnInactiveHostRefusesToStartARoutine) {
    host->gameObject()->SetActive(false);
    auto handle = host->StartCoroutine(WaitSeconds(0));
    // The refusal comes before the body runs at all, so not even the first step is recorded.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(RoutineTest, EndOfFrameAndUntilWaits) {
    bool ready = false;
    // The captures live in this closure, not in the coroutine, so the closure must be a named
    // local that outlives the routine; a lambda called as a temporary would leave it with dangling
    // references.
    auto routine = [&]() -> Routine {
        co_await engine::EndOfFrame();
        steps.push_back("end of frame " + std::to_string(engine::Time::frameCount()));
        co_await engine::Until([&] { return ready; });
        steps.push_back("ready " + std::to_string(engine::Time::frameCount()));
    };
    Frames(1);
    host->StartCoroutine(routine());
    EXPECT_TRUE(steps.empty());
    // Frames 2 and 3 run with ready still false, so the Until wait first sees it true in frame 4.
    Frames(2);
    ready = true;
    Frames(1);
    // Started between frames 1 and 2, so its end-of-frame wait ends with frame 2.
    EXPECT_THAT(steps, ElementsAre("end of frame 2", "ready 4"));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    auto routine = []() -> Routine {
        // Waiting first moves the throw out of the StartCoroutine call and into a later frame.
        co_await engine::NextFrame();
        throw std::runtime_error("broken");
    };
    auto handle = host->StartCoroutine(routine());
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("broken"));
}

// The seconds value is copied into the coroutine, but frame is a reference written only on
// resumption, so the caller's variable must still exist then.
Routine MarkAfter(double seconds, std::int64_t& frame) {
    co_await engine::Seconds(seconds);
    frame = engine::Time::frameCount();
}

// Lengths come in single precision, as the game gives them (0.1f is a little more than 0.1),
// and still end on the frame that reaches them: routine waits and tweens alike.
TEST(WaitLengthTest, AWaitOrATweenEndsOnTheFrameThatReachesItsLength) {
    struct Case {
        int fps;
        float seconds;
        int frames;
    };
    // The expected count is fps times seconds: 60 * 0.3 = 18 and 50 * 0.1 = 5. Six frames of 1/60
    // s make 0.1 s, a hair less than 0.1f, so an exact comparison would end on frame 7.
    for (const Case& c : {Case{60, 0.1f, 6}, Case{50, 0.1f, 5}, Case{60, 1.0f, 60},
                          Case{60, 0.3f, 18}, Case{60, 1.9f, 114}, Case{30, 0.5f, 15}}) {
        // The frame rate is given to the platform at construction, so each case needs its own
        // engine.
        engine::Engine game(std::make_unique<engine::HeadlessPlatform>(c.fps), 1);
        game.RegisterScene("Test", [] {});
        game.Boot("Test");
        for (int i = 0; i < 7; ++i)  // not from time zero
            game.RunFrame();
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        const std::int64_t start = engine::Time::frameCount();
        // A value of -1 means it has not happened; the difference from start is then negative and
        // matches no case.
        std::int64_t resumed = -1;
        std::int64_t completed = -1;
        host->StartCoroutine(MarkAfter(c.seconds, resumed));
        float value = 0;
        engine::Tween::To<float>(
            host, [&] { return value; }, [&](const float& v) { value = v; }, 1, c.seconds)
            .OnComplete([&] { completed = engine::Time::frameCount(); });
        // Two frames more than needed let a late end show up as a wrong frame number instead of as
        // no end at all.
        for (int i = 0; i < c.frames + 2; ++i)
            game.RunFrame();
        EXPECT_EQ(resumed - start, c.frames) << c.seconds << " s at " << c.fps << " fps";
        EXPECT_EQ(completed - start, c.frames) << c.seconds << " s at " << c.fps << " fps";
    }
}

}  // namespace
