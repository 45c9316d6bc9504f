// A rendered frame of live combat at 540 x 960 against an empty frame (clear and present) of the
// same size, both on Mesa's software OpenGL: under the machine's X server when DISPLAY names
// one, else on SDL's off-screen video driver. Each frame waits for its drawing to finish, so
// the figures are the whole cost of a frame. The same frame with the post-processing effects
// off, one by one and all on gives their cost.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/post/PostEffects.h"
#include "game/combat/Enemy.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/core/DebugEvents.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "scenes/GameScenes.h"

namespace {

// Longer than the fade that opens a level.
constexpr double kFadeSeconds = 1.5;

std::unique_ptr<engine::SdlPlatform> OpenWindow() {
    if (!engine::SdlPlatform::DisplayConfigured()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlPlatform::Options options;
    options.size = {540, 960};
    options.paced = false;
    return std::make_unique<engine::SdlPlatform>(options);
}

void BM_EmptyFrame(benchmark::State& state) {
    auto window = OpenWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 540, 960);
    for (auto _ : state) {
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window->Present();
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// With effects < 0 the window has no post-processing passes at all; otherwise the three are
// added and bit 1 switches ambient occlusion on, 2 bloom, 4 colour grading.
void RenderCombatFrames(benchmark::State& state, int effects) {
    CleanProject::ResetEventHubs();
    auto window = OpenWindow();
    engine::SdlPlatform* device = window.get();
    engine::Engine engine(std::move(window), 7);
    scenes::RegisterGameScenes(engine);
    engine::Renderer& renderer = engine::Renderer::Attach(engine, *device);
    if (effects >= 0) engine::post::AddPostEffects(renderer.postChain());
    engine.Boot(scenes::kStartupScene);
    for (int i = 0; i < 3; ++i)
        engine.RunFrame();
    if (effects >= 0) {
        CleanProject::DebugEvents::AO_IsEnabled((effects & 1) != 0);
        CleanProject::DebugEvents::Bloom_IsEnabled((effects & 2) != 0);
        CleanProject::DebugEvents::ColorGrading_IsEnabled((effects & 4) != 0);
    }
    auto* players = engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
    // Every level restarts the fight, so the measured frames stay frames of live play.
    auto restart = [&] {
        CleanProject::GameEvents::LoadLevel();
        CleanProject::GameEvents::PreloadGame();
        engine.RunFrame();
        CleanProject::GameEvents::GameStart();
        players->_enemy->_difficulty = 1;
        // The level opens behind a fading overlay; the figure is for the fight, not the fade.
        const double start = engine.time().unscaledTime;
        while (engine.time().unscaledTime < start + kFadeSeconds)
            engine.RunFrame();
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
    state.counters["drawCalls"] = renderer.drawCalls();
    CleanProject::ResetEventHubs();
}

void BM_RenderedCombatFrame(benchmark::State& state) {
    RenderCombatFrames(state, -1);
}
BENCHMARK(BM_RenderedCombatFrame)->Unit(benchmark::kMillisecond);

// The post-processing chain's cost: off, each effect alone, all three.
void BM_PostEffects(benchmark::State& state) {
    RenderCombatFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PostEffects)
    ->ArgName("effects")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
