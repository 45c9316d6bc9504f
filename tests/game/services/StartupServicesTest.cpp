/*
 * Boots the game's scenes on a headless engine and checks which analytics records come out, in
 * which order, and what one launch leaves for the next. Each GameRun stands for one launch:
 * building it clears the event hubs and makes an engine, a test then boots a scene and runs
 * frames, and destroying it ends the launch. Two runs given the same directory, one after the
 * other, behave as a first and a second start of the installed game. The event hubs, the
 * preferences and the analytics sink are reached through static calls and not through the run, so
 * runs must follow each other and not overlap.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DailyRewards.h"
#include "engine/services/SocialService.h"
#include "game/app/AppInitializer.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/services/CustomEventsSender.h"
#include "game/services/FacebookInitializer.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsSink;
using testing::ElementsAre;

using TempDir = testing_support::TempDir;

// One run of the game's own scenes on a headless engine, its saved data and
// analytics in dir when one is given.
class GameRun {
  public:
    // Saved data and analytics are opened here, before a test calls Boot, so that what the boot
    // reads and reports already goes through dir. Without a dir nothing is opened and the run
    // leaves no files to a later one.
    explicit GameRun(const fs::path* dir = nullptr) {
        CleanProject::ResetEventHubs();
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>());
        scenes::RegisterGameScenes(*engine_);
        if (dir) {
            engine::PlayerPrefs::store().Open(*dir);
            AnalyticsSink::Current().Open(*dir);
        }
    }
    // The engine is reset by hand because members are destroyed only after this body: left to
    // itself it would outlive the hub reset, and its components would be torn down against hubs
    // already cleared.
    ~GameRun() {
        engine_.reset();
        CleanProject::ResetEventHubs();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->RunFrame();
    }
    engine::Engine& engine() { return *engine_; }

    // The events as "sdk type [status] name".
    static std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        // The status is optional and takes its leading space with it, so a record without one
        // gives "analytics design AppLaunch" and one with "start" gives "analytics progression
        // start Level_0001".
        for (const engine::AnalyticsRecord& r : AnalyticsSink::Current().records())
            sent.push_back(r.sdk + " " + r.type + (r.status ? " " + *r.status : "") + " " + r.name);
        return sent;
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

TEST(StartupServices, TheFirstLaunchIsReportedBeforeTheLaunchAndOnlyOnce) {
    testing_support::LogCapture log;
    // Declared outside both blocks, so the directory outlives the first run and the second finds
    // its files there.
    TempDir dir;
    {
        GameRun first(&dir.path());
        first.engine().Boot(scenes::kStartupScene);
        // No frame has run yet: these four records come from Boot alone.
        EXPECT_THAT(GameRun::Sent(),
                    ElementsAre("analytics lifecycle Initialize", "social lifecycle InitRequest",
                                "analytics design FirstAppLaunch", "analytics design AppLaunch"));
        // This mark is what the second launch finds in the same directory, and why it reports
        // AppLaunch without FirstAppLaunch.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_LAUNCH"), 1);
        // The social service completes its start over a number of frames; one frame more than that
        // lets the completion and the activation both be recorded.
        first.Frames(engine::SocialService::kInitFrames + 1);
        EXPECT_THAT(GameRun::Sent(),
                    ElementsAre("analytics lifecycle Initialize", "social lifecycle InitRequest",
                                "analytics design FirstAppLaunch", "analytics design AppLaunch",
                                "social lifecycle InitComplete", "social lifecycle ActivateApp"));
        EXPECT_TRUE(log.Contains("FB Initialized"));
    }
    {
        GameRun second(&dir.path());
        second.engine().Boot(scenes::kStartupScene);
        // One frame is too short for the social service to finish, so its InitComplete is missing
        // from the list below. The list also shows that a new run starts with no records of the
        // one before.
        second.Frames(1);
        EXPECT_THAT(GameRun::Sent(),
                    ElementsAre("analytics lifecycle Initialize", "social lifecycle InitRequest",
                                "analytics design AppLaunch"));
    }
    // Read after both runs have ended. The file holds one JSON object per line and keeps the first
    // run's lines when the second opens it, so three design events are expected: two from the
    // first launch and one from the second.
    std::ifstream in(dir.path() / AnalyticsSink::kFileName);
    std::vector<std::string> launches;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["type"] == "design") launches.push_back(event["name"]);
    }
    EXPECT_THAT(launches, ElementsAre("FirstAppLaunch", "AppLaunch", "AppLaunch"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(StartupServices, WithoutLaunchServicesNothingIsSentEverAndNoMarkIsWritten) {
    GameRun bare;
    bare.engine().RegisterScene("Bare start", [] {
        auto* root = engine::GameObject::Create("App");
        auto* social = root->AddComponent<CleanProject::FacebookInitializer>();
        auto* init = root->AddComponent<CleanProject::AppInitializer>();
        // The social component is present and wired, so it is this flag alone that keeps the
        // services from starting.
        init->_initializeServices = false;
        init->_fbInitializer = social;
    });
    bare.engine().Boot("Bare start");
    bare.Frames(10);
    // With the services launched, these two events produce progression records, as the next test
    // shows; here they must produce none.
    CleanProject::GameEvents::GameStart();
    CleanProject::GameEvents::LevelPassed();
    bare.Frames(1);
    EXPECT_TRUE(GameRun::Sent().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FIRST_LAUNCH"));
    EXPECT_FALSE(CleanProject::CustomEventsSender::Instance()->allowSendMsg());
    EXPECT_FALSE(engine::SocialService::Current().IsInitialized());
}

TEST(StartupServices, TheLevelsOfARunAreReportedAfterTheLaunch) {
    GameRun run;
    run.engine().Boot(scenes::kStartupScene);
    run.Frames(engine::SocialService::kInitFrames + 1);
    CleanProject::GameEvents::GameStart();
    // 120 frames are two seconds of game time, which is the value expected in the Time record at
    // the end.
    run.Frames(120);
    CleanProject::GameEvents::LevelPassed();
    const std::vector<std::string> sent = GameRun::Sent();
    // Guards the iterator arithmetic below: with fewer than three records, end() - 3 would point
    // before the start of the vector.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(sent.end() - 3, sent.end()),
                ElementsAre("analytics progression start Level_0001",
                            "analytics progression complete Level_0001",
                            "analytics design Time:Level_0001"));
    EXPECT_NEAR(*AnalyticsSink::Current().records().back().value, 2.0, 1e-9);
}

TEST(StartupServices, TheDailyRewardsKitIsThereBeforeTheGameSceneSubscribes) {
    GameRun run;
    run.engine().Boot(scenes::kStartupScene);
    run.Frames(1);
    engine::DailyRewards* kit = engine::DailyRewards::GetInstance(0);
    ASSERT_NE(kit, nullptr);
    // Living in the persistent scene, the kit is not tied to the startup scene that the game
    // leaves behind.
    EXPECT_EQ(kit->gameObject()->scene(), run.engine().persistentScene());
    // A count of zero would mean the subscriber looked for the kit before it existed.
    EXPECT_EQ(kit->onClaimPrize.handlerCount(), 1u);  // the currency controller
    EXPECT_EQ(kit->rewards.size(), 7u);
}

}  // namespace
