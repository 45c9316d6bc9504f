/*
 * Checks the order of the calls within a frame, how the clocks and fixed steps advance, and who is
 * left out when disabled or inactive. Probes on game objects and a probe subsystem write to one
 * global list, so a single comparison shows how behaviours, coroutines and subsystem hooks
 * interleave. The list is emptied for each test, and again within a test once setup has added
 * entries of no interest.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/EngineFixture.h"

using engine::Behaviour;
using engine::GameObject;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

std::vector<std::string> seen;

class Probe : public Behaviour {
  public:
    // Awake and OnEnable run inside AddComponent, before a test can set the id, so they are
    // recorded under this default.
    std::string id = "p";

  protected:
    void Awake() override { seen.push_back(id + ".Awake"); }
    void OnEnable() override { seen.push_back(id + ".OnEnable"); }
    void Start() override { seen.push_back(id + ".Start"); }
    void FixedUpdate() override { seen.push_back(id + ".FixedUpdate"); }
    void Update() override {
        seen.push_back(id + ".Update");
        // Starts the routine once, from the first Update. Without the flag each frame would add
        // another routine and its entries.
        if (!routineStarted) {
            routineStarted = true;
            StartCoroutine(Waits());
        }
    }
    void LateUpdate() override { seen.push_back(id + ".LateUpdate"); }
    void OnGUI() override { seen.push_back(id + ".OnGUI"); }
    void OnDisable() override { seen.push_back(id + ".OnDisable"); }
    void OnDestroy() override { seen.push_back(id + ".OnDestroy"); }

  private:
    // Crosses two frames: it yields in the frame that starts it, resumes in the next after the
    // tweens, then waits again for that same frame's end.
    engine::Routine Waits() {
        co_await engine::NextFrame();
        seen.push_back(id + ".routine next frame");
        co_await engine::EndOfFrame();
        seen.push_back(id + ".routine end of frame");
    }
    bool routineStarted = false;
};

// Records the subsystem hooks between the behaviours' phases.
class HookProbe : public engine::FrameSubsystem {
  public:
    void FixedStep(double) override { seen.push_back("physics step"); }
    void BeforeUpdate() override { seen.push_back("ui events"); }
    void AfterUpdate(double) override { seen.push_back("tweens"); }
    void Render() override { seen.push_back("render"); }
    void EndOfFrame() override { seen.push_back("commit"); }
};

class FrameOrderTest : public testing_support::EngineTest {
  protected:
    FrameOrderTest() {
        seen.clear();
        // Asking for the subsystem is enough to have it take part in the frames; the returned
        // reference is not needed.
        engine().Subsystem<HookProbe>();
        // One fixed step per frame, so the order within a frame is plain to read.
        engine::Time::SetFixedDeltaTime(1.0 / 60.0);
    }
};

TEST_F(FrameOrderTest, PhasesRunInTheirOrderAndInCreationOrder) {
    auto* a = GameObject::Create("a")->AddComponent<Probe>();
    a->id = "a";
    EXPECT_THAT(seen, ElementsAre("p.Awake", "p.OnEnable"));  // id is set after creation
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    b->id = "b";
    seen.clear();

    Frames(2);
    EXPECT_THAT(seen,
                ElementsAreArray<std::string>(
                    {// frame 1
                     "a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "physics step",
                     "ui events", "a.Update", "b.Update", "tweens", "a.LateUpdate", "b.LateUpdate",
                     "render", "a.OnGUI", "b.OnGUI", "commit",
                     // frame 2: the routines started in frame 1's Update resume after the
                     // tweens, then wait for the end of the frame
                     "a.FixedUpdate", "b.FixedUpdate", "physics step", "ui events", "a.Update",
                     "b.Update", "tweens", "a.routine next frame", "b.routine next frame",
                     "a.LateUpdate", "b.LateUpdate", "render", "a.OnGUI", "b.OnGUI",
                     "a.routine end of frame", "b.routine end of frame", "commit"}));
}

TEST_F(FrameOrderTest, TimeIsScaledAndUnscaledInDoublePrecision) {
    engine::Time::SetTimeScale(0.5);
    // 60 frames of 1/60 s make 1 s unscaled and 0.5 s at half speed. The tolerance of 1e-12 would
    // not survive sums kept in single precision.
    Frames(60);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-12);
    EXPECT_NEAR(engine::Time::time(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), 0.5 / 60);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledDeltaTime(), 1.0 / 60);
    EXPECT_EQ(engine::Time::frameCount(), 60);

    engine::Time::SetTimeScale(-1);  // refused
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0.5);
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    engine::Time::SetFixedDeltaTime(0.02);
    int steps = 0;
    struct Counter : Behaviour {
        // A local struct cannot use the variables of the function around it, so the count is
        // reached through a pointer.
        int* steps;
        void FixedUpdate() override { ++*steps; }
    };
    GameObject::Create("c")->AddComponent<Counter>()->steps = &steps;
    Frames(60);  // one second: 50 steps of 0.02 (the first frame only starts the component)
    // Accepts 48 to 50, which also allows for a sum of 1/60 s frames that falls just short of a
    // multiple of 0.02.
    EXPECT_NEAR(steps, 49, 1);

    steps = 0;
    // Frames keep running at scale 0, but no game time builds up for a fixed step to use.
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(steps, 0);
}

TEST_F(FrameOrderTest, DisabledBehavioursAndInactiveObjectsGetNoFrameCalls) {
    auto* a = GameObject::Create("a")->AddComponent<Probe>();
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    a->id = "a";
    b->id = "b";
    Frames(1);
    // Two ways to silence a probe: a is disabled while its object stays active, b's whole object
    // is deactivated. Both have a routine waiting for the next frame, and only a's resumes.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    seen.clear();
    Frames(1);
    // Disabling a behaviour leaves its routines running; only deactivation ends them.
    EXPECT_THAT(seen, ElementsAre("physics step", "ui events", "tweens", "a.routine next frame",
                                  "render", "a.routine end of frame", "commit"));

    seen.clear();
    a->SetEnabled(true);
    // Enabling calls OnEnable at once, without waiting for a frame and without a second Awake.
    EXPECT_THAT(seen, ElementsAre("a.OnEnable"));
}

}  // namespace
