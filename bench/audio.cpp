// What sound adds to start-up, and what the clips cost to make (on the loading thread, off the
// main one). A windowed run opens the default output when its first source is made; the rest
// of start-up is the same as a headless one.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/core/EventHubs.h"
#include "scenes/AudioClips.h"
#include "scenes/GameScenes.h"

namespace {

// Boots the game and runs frames until the game and interface scenes are in; the run's end
// (which waits for a clip the loading thread is still making) is not counted.
void StartUp(benchmark::State& state, bool withOutput) {
    for (auto _ : state) {
        CleanProject::ResetEventHubs();
        auto engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(), 1);
        scenes::RegisterGameScenes(*engine);
        // A machine without a sound card has no output to measure; the library's null
        // output (ALSOFT_DRIVERS=null) stands in for one.
        if (withOutput && !engine::AudioSystem::Of(*engine).OpenDefaultDevice()) {
            state.SkipWithError("no audio output; run with ALSOFT_DRIVERS=null");
            break;
        }
        engine->Boot(scenes::kStartupScene);
        for (int i = 0; i < 3; ++i)
            engine->RunFrame();
        benchmark::DoNotOptimize(engine->time().frameCount);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_StartUpSilent(benchmark::State& state) {
    StartUp(state, false);
}
BENCHMARK(BM_StartUpSilent)->Unit(benchmark::kMillisecond)->UseRealTime();

// With the default output open and the clips being made on the loading thread meanwhile.
void BM_StartUpWithOutput(benchmark::State& state) {
    StartUp(state, true);
}
BENCHMARK(BM_StartUpWithOutput)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeOneLevelTrack(benchmark::State& state) {
    for (auto _ : state) {
        const scenes::MusicClips music = scenes::MakeGameMusic();
        benchmark::DoNotOptimize(music.level.front()->data().data());
    }
}
BENCHMARK(BM_MakeOneLevelTrack)->Unit(benchmark::kMillisecond);

void BM_MakeEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        const scenes::MusicClips music = scenes::MakeGameMusic();
        const scenes::EffectClips effects = scenes::MakeGameEffects();
        for (const auto* list : {&music.level, &music.menu, &music.win, &music.lose, &effects.punch,
                                 &effects.strafe, &effects.spawn, &effects.elimination}) {
            for (const auto& clip : *list)
                benchmark::DoNotOptimize(clip->data().data());
        }
        benchmark::DoNotOptimize(effects.specialCharge->data().data());
        benchmark::DoNotOptimize(effects.specialExplosion->data().data());
    }
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
