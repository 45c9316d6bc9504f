#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"

namespace CleanProject {
class Player;
class Enemy;
class RoundController;
class LevelLoader;
}  // namespace CleanProject

namespace testing_support {

// The whole game booted headless from its start-up scene, saved data in memory only, with
// the fighters and controllers at hand.
class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(std::uint32_t seed = 1, engine::ScreenSize screen = {}, int fps = 60);
    ~GameTest() override;

    void Frames(int n);
    // Frames until that much game time has passed.
    void GameSeconds(double seconds);
    // Starts a level as the menu's countdown would end: PreloadGame, then GameStart.
    void StartLevel();
    void Tap(bool right);

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessPlatform& platform() { return *platform_; }
    CleanProject::Player& player() const;
    CleanProject::Enemy& enemy() const;
    CleanProject::RoundController& round() const;
    CleanProject::LevelLoader& levels() const;

    LogCapture log;

  private:
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
