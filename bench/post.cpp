// The post-processing chain's cost: a rendered frame of live combat at 540 x 960 with ambient
// occlusion, bloom and colour grading on, against the same frame with all three off (the chain
// then only resolves the frame). Mesa's software OpenGL, under the machine's X server when
// DISPLAY names one, else on SDL's off-screen video driver; each frame waits for its drawing.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/post/PostEffects.h"
#include "game/app/DebugEvents.h"
#include "game/app/EventHubs.h"
#include "game/app/GameEvents.h"
#include "game/combat/Enemy.h"
#include "game/combat/PlayerControllerBase.h"
#include "scenes/GameScenes.h"

namespace {

// Bit 1 ambient occlusion, 2 bloom, 4 colour grading.
void RunCombatFrames(benchmark::State& state, int effects) {
    CleanProject::ResetEventHubs();
    if (!engine::SdlPlatform::DisplayConfigured()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlPlatform::Options options;
    options.size = {540, 960};
    options.paced = false;
    auto window = std::make_unique<engine::SdlPlatform>(options);
    engine::SdlPlatform* device = window.get();
    engine::Engine engine(std::move(window), 7);
    scenes::RegisterGameScenes(engine);
    engine::Renderer& renderer = engine::Renderer::Attach(engine, *device);
    engine::post::AddPostEffects(renderer.postChain());
    engine.Boot(scenes::kStartupScene);
    for (int i = 0; i < 3; ++i)
        engine.RunFrame();
    using CleanProject::DebugEvents;
    DebugEvents::AO_IsEnabled((effects & 1) != 0);
    DebugEvents::Bloom_IsEnabled((effects & 2) != 0);
    DebugEvents::ColorGrading_IsEnabled((effects & 4) != 0);
    auto* players = engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
    auto restart = [&] {
        CleanProject::GameEvents::LoadLevel();
        CleanProject::GameEvents::PreloadGame();
        engine.RunFrame();
        CleanProject::GameEvents::GameStart();
        players->_enemy->_difficulty = 1;
    };
    restart();
    int frame = 0;
    for (auto _ : state) {
        if (CleanProject::GameEvents::cantPlay()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        if (++frame % 20 == 0) players->_player->Strafe(frame % 40 == 0 ? 1 : -1);
        engine.RunFrame();
        glFinish();
    }
    int passes = 0;
    for (const auto& pass : renderer.postChain().passes())
        passes += pass->active() ? 1 : 0;
    state.counters["activePasses"] = passes;
    CleanProject::ResetEventHubs();
}

void BM_CombatFrame(benchmark::State& state) {
    RunCombatFrames(state, static_cast<int>(state.range(0)));
}
// Off, each effect alone, all three.
BENCHMARK(BM_CombatFrame)
    ->ArgName("effects")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
