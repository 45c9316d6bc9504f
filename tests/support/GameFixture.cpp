/*
 * Boots the whole game in the test's own process on a headless platform and moves it on one frame
 * at a time. The event hubs and debug options are shared by the process, not owned by an engine,
 * so they are reset before boot and again once the engine is gone. Input goes in through the
 * platform, and the game objects are looked up in the scene at each call.
 */
#include "tests/support/GameFixture.h"

#include "engine/window/DesktopWindowModule.h"
#include "game/combat/Enemy.h"
#include "game/combat/LevelLoader.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/combat/RoundController.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/debug/DebugOptions.h"
#include "scenes/GameScenes.h"

namespace testing_support {

GameTest::GameTest(std::uint32_t seed, engine::ScreenSize screen, int fps) {
    CleanProject::ResetEventHubs();
    DebugOptions::Reset();
    // Test programs link the window module in instead of loading it from beside a binary.
    engine::ProvideWindowModule(&engine::LinkedWindowModule());
    auto platform = std::make_unique<engine::HeadlessPlatform>(fps, screen);
    platform_ = platform.get();
    engine_ = std::make_unique<engine::Engine>(std::move(platform), seed);
    scenes::RegisterGameScenes(*engine_);
    engine_->Boot(scenes::kStartupScene);
    Frames(2);
}

GameTest::~GameTest() {
    engine_.reset();
    CleanProject::ResetEventHubs();
    DebugOptions::Reset();
}

void GameTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine_->RunFrame();
}

void GameTest::GameSeconds(double seconds) {
    // The slack keeps rounding from costing an extra frame: sixty steps of 1/60 s may add up to
    // just under 1 s.
    const double until = engine_->time().time + seconds - 1e-9;
    // The guard ends the loop after a million frames if game time stands still.
    for (int guard = 0; engine_->time().time < until && guard < 1000000; ++guard)
        engine_->RunFrame();
}

void GameTest::StartLevel() {
    CleanProject::GameEvents::PreloadGame();
    Frames(3);
    CleanProject::GameEvents::GameStart();
}

void GameTest::Tap(bool right) {
    const float x = static_cast<float>(engine_->input().screenWidth) * (right ? 0.75f : 0.25f);
    const float y = static_cast<float>(engine_->input().screenHeight) * 0.5f;
    // Press and release go to separate frames, so a tap takes two; on a screen 1000 pixels wide it
    // lands at x = 750 or 250.
    platform_->Inject({engine::PointerAction::Press, x, y});
    Frames(1);
    platform_->Inject({engine::PointerAction::Release, x, y});
    Frames(1);
}

namespace {
template <class T>
T& Find() {
    T* found = engine::FindObjectOfType<T>();
    if (!found) throw std::logic_error("the game scene has no " + engine::TypeNameOf<T>());
    return *found;
}
}  // namespace

CleanProject::Player& GameTest::player() const {
    return *Find<CleanProject::PlayerControllerBase>()._player;
}
CleanProject::Enemy& GameTest::enemy() const {
    return *Find<CleanProject::PlayerControllerBase>()._enemy;
}
CleanProject::RoundController& GameTest::round() const {
    return Find<CleanProject::RoundController>();
}
CleanProject::LevelLoader& GameTest::levels() const {
    return Find<CleanProject::LevelLoader>();
}

}  // namespace testing_support
