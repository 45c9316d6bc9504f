// One headless frame of the main loop with its controllers idle and a few routines waiting,
// and one hub event raised to a handful of subscribers.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/app/ApplicationController.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/util/Courutines.h"

namespace {

// Two separate costs are measured here: a whole engine frame over a small controller tree, and a
// single event raise. For the frame, a scene callback builds the tree and routines are started on
// its ApplicationController after Boot, before timing begins. For the event, six stack objects
// subscribe to GameStart, which the loop then raises directly with no engine involved.
class IdleController : public CleanProject::ControllerBase {
  public:
    void OnTick(float dt) override { benchmark::DoNotOptimize(dt); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>());
    engine.RegisterScene("Bench", [] {
        auto* loop = engine::GameObject::Create("ApplicationController");
        for (int g = 0; g < 7; ++g) {
            auto* group = engine::GameObject::Create("group", loop->transform());
            for (int c = 0; c < 2; ++c) {
                engine::GameObject::Create("controller", group->transform())
                    ->AddComponent<IdleController>();
            }
        }
        // The loop component comes last, when all 7 x 2 = 14 controllers are in place, so
        // UpdateList runs on the complete tree.
        loop->AddComponent<CleanProject::ApplicationController>()->UpdateList();
    });
    engine.Boot("Bench");
    auto* host = engine::FindObjectOfType<CleanProject::ApplicationController>();
    using NorboExtension::Courutines::Extensions;
    Extensions::RepeatForever(host, [] {});
    Extensions::RepeatForever(
        host, [] {}, 0.5f);
    Extensions::WaitUntil(host, [] { return true; });
    // A billion seconds is over thirty years of game time, so this routine stays pending through
    // every measured frame.
    Extensions::Delay(host, 1e9f);
    for (auto _ : state)
        engine.RunFrame();
}
BENCHMARK(BM_HeadlessFrame);

struct Subscriber {
    int hits = 0;
    void OnStart() { ++hits; }
};

void BM_EventRaiseSixSubscribers(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    Subscriber subscribers[6];
    // Each subscription is made with the address of an array element, so the array must stay put
    // while subscribed; the reset at the end comes before it leaves scope.
    for (Subscriber& s : subscribers)
        CleanProject::GameEvents::GameStart += {&s, &Subscriber::OnStart};
    for (auto _ : state)
        CleanProject::GameEvents::GameStart();
    benchmark::DoNotOptimize(subscribers[5].hits);
    CleanProject::ResetEventHubs();
}
BENCHMARK(BM_EventRaiseSixSubscribers);

}  // namespace
