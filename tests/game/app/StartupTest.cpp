/*
 * Boots the game's scenes on a headless engine and checks what start-up leaves behind: the loaded
 * and active scenes, the target frame rate and the scene manager singleton, before and after
 * shutdown. The fixture resets the event hubs, creates the engine and registers the scenes, but
 * leaves booting to the test, which can thus register a scene of its own first. The last test
 * needs no engine and covers the format of the debug line.
 */
#include <memory>

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/app/AppInitializer.h"
#include "game/app/ScenesManager.h"
#include "game/core/EventHubs.h"
#include "game/debug/DebugMsg.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

using CleanProject::ScenesManager;
using engine::SceneManager;

namespace {

// The game's own scenes on a headless engine, booted from the start-up scene.
class StartupTest : public testing::Test {
  protected:
    StartupTest() {
        CleanProject::ResetEventHubs();
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>());
        scenes::RegisterGameScenes(*engine_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->RunFrame();
    }
    // Declared before the engine and so destroyed after it, which keeps the capture alive through
    // the engine's construction and teardown.
    testing_support::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(StartupTest, BootLoadsGameAsTheActiveSceneThenGui) {
    engine_->Boot(scenes::kStartupScene);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // Booting alone does not load the game scene; it is there once a frame has run.
    EXPECT_FALSE(SceneManager::GetSceneByName("Game").isLoaded());
    Frames(1);
    ASSERT_TRUE(SceneManager::GetSceneByName("Game").isLoaded());
    EXPECT_TRUE(SceneManager::GetSceneByName("GUI").isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");

    ScenesManager* scenes = ScenesManager::Instance();
    EXPECT_TRUE(scenes->gameSceneLoaded);
    EXPECT_TRUE(scenes->guiSceneLoaded);
    EXPECT_EQ(scenes->gameObject()->name(), "CleanProject.ScenesManager (Singleton)");
    EXPECT_EQ(scenes->gameObject()->scene(), engine_->persistentScene());
    EXPECT_EQ(ScenesManager::Instance(), scenes);
    // The start-up object is persistent too.
    EXPECT_NE(engine::FindObjectOfType<CleanProject::AppInitializer>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StartupTest, ALoadedSceneAskedForAgainBecomesActiveAfterTheDelay) {
    engine_->Boot(scenes::kStartupScene);
    Frames(2);
    ScenesManager::Instance()->LoadGuiScene(false, 2);
    // Two seconds at 60 frames a second are 120 frames, so after 119 the old scene is still active
    // and the next frame switches.
    Frames(119);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GUI");
}

TEST_F(StartupTest, WithoutLaunchServicesTheScenesStillLoad) {
    engine_->RegisterScene("Bare start", [] {
        auto* init =
            engine::GameObject::Create("App")->AddComponent<CleanProject::AppInitializer>();
        // With this flag off the scenes and the frame rate must still come out the same, so
        // neither may depend on the services step.
        init->_initializeServices = false;
    });
    engine_->Boot("Bare start");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(StartupTest, AfterQuitTheSingletonIsGoneAndEveryReadWarns) {
    engine_->Boot(scenes::kStartupScene);
    Frames(1);
    engine_->Shutdown();
    // Drops what boot and shutdown logged, so that the count of 2 below means one warning for each
    // read, not one for the first read only.
    log.Clear();
    EXPECT_EQ(ScenesManager::Instance(), nullptr);
    EXPECT_EQ(ScenesManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(
        "[Singleton] Instance 'CleanProject.ScenesManager' already destroyed. Returning null."));
}

TEST_F(StartupTest, TheSingletonFindsAnExistingInstanceAndCreatesNothing) {
    engine_->RegisterScene(
        "Prepared", [] { engine::GameObject::Create("mine")->AddComponent<ScenesManager>(); });
    engine_->Boot("Prepared");
    // Counted after boot but before the first read, so a singleton that made its own object would
    // show up as one more.
    const std::size_t objects = engine_->gameObjectCount();
    ScenesManager* found = ScenesManager::Instance();
    EXPECT_EQ(found->gameObject()->name(), "mine");
    EXPECT_EQ(engine_->gameObjectCount(), objects);
}

TEST(DebugMsgTest, ForceSendInfoWritesTheColouredLine) {
    testing_support::LogCapture log;
    CleanProject::DebugMsg::ForceSendInfo("GuiController", "newScreen is null");
    CleanProject::DebugMsg::SendInfo("GuiController", "quiet");
    // One line for two calls: the plain SendInfo wrote nothing here. The text below is compared
    // exactly, down to its trailing space.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].second,
              "<color=black><b>GuiController</b></color> <color=yellow>newScreen is null</color> ");
}

}  // namespace
