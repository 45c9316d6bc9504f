// The tween phase of one frame with a thousand tweens running on transforms, in the mix the
// game starts (scales, single-axis moves, world-axis spins, punches, shakes, plain floats), and
// the whole headless frame around it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kTweens = 1000;
// Long enough that none completes while measured; a frame's work does not depend on it.
constexpr float kSeconds = 1000;

struct Bench {
    engine::Engine engine{std::make_unique<engine::HeadlessPlatform>(), 1};
    std::vector<float> dials = std::vector<float>(kTweens);

    Bench() {
        using engine::Tween;
        using engine::Vector3;
        engine.RegisterScene("Bench", [] {});
        engine.Boot("Bench");
        for (int i = 0; i < kTweens; ++i) {
            auto* t = engine::GameObject::Create("Target")->transform();
            switch (i % 6) {
                case 0:
                    Tween::Scale(t, Vector3{2, 2, 2}, kSeconds).SetEase(engine::Ease::OutElastic);
                    break;
                case 1:
                    Tween::MoveLocalY(t, 50, kSeconds).SetEase(engine::Ease::InElastic);
                    break;
                case 2:
                    Tween::Rotate(t, {0, 0, 1080}, kSeconds, engine::RotateMode::WorldAxisAdd);
                    break;
                case 3:
                    Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, kSeconds, 2, 1);
                    break;
                case 4:
                    Tween::ShakeRotation(t, kSeconds, {0, 0, 15}, 1, 90, true)
                        .SetEase(engine::Ease::OutExpo);
                    break;
                default: {
                    float* dial = &dials[static_cast<std::size_t>(i)];
                    Tween::To<float>(
                        engine::TweenTarget::Key(dial), [dial] { return *dial; },
                        [dial](const float& v) { *dial = v; }, 1, kSeconds)
                        .SetEase(engine::Ease::Linear);
                }
            }
        }
        engine.RunFrame();  // the tweens start counting from the next frame
    }
};

void BM_ThousandTweensTweenPhase(benchmark::State& state) {
    Bench bench;
    auto& manager = engine::TweenManager::Current();
    for (auto _ : state)
        manager.AfterUpdate(1.0 / 60);
    state.counters["running"] = manager.activeCount();
}
BENCHMARK(BM_ThousandTweensTweenPhase);

void BM_ThousandTweensHeadlessFrame(benchmark::State& state) {
    Bench bench;
    for (auto _ : state)
        bench.engine.RunFrame();
    state.counters["running"] = engine::TweenManager::Current().activeCount();
}
BENCHMARK(BM_ThousandTweensHeadlessFrame);

}  // namespace
