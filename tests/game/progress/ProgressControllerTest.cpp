/*
 * Runs ProgressController on a catalogue of five levels and checks what wins and losses do to the
 * saved progress and to the analytics records. The tests raise GameStart, LevelPassed and GameOver
 * on the static hubs, then read PrefsData and the analytics sink. Three numbers are followed: a
 * catalogue position that wraps, a loop count that rises with each wrap, and a level number that
 * keeps growing and names the level in the reports. The hubs are shared, so the fixture resets
 * them around each test.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsSink.h"
#include "game/combat/LevelCatalog.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/progress/ProgressController.h"
#include "game/saves/PrefsData.h"
#include "game/services/CustomEventsSender.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::ProgressController;
using Levels = CleanProject::PrefsData::LevelSystem;
using testing::ElementsAre;

class ProgressControllerTest : public testing_support::EngineTest {
  protected:
    ProgressControllerTest() {
        CleanProject::ResetEventHubs();
        engine::AnalyticsService::Current().Initialize();
        // Reported() reads what reached the sink, so the service is initialised and sending is
        // allowed before a controller exists.
        CleanProject::CustomEventsSender::Instance()->SetAllowSendMsg(true);
        // Five levels give positions 0 to 4, so the fifth win from fresh data is the one that
        // wraps.
        for (int i = 0; i < 5; ++i)
            catalog->_levels.push_back({"Level " + std::to_string(i), {}});
    }
    ~ProgressControllerTest() override { CleanProject::ResetEventHubs(); }

    // As the main loop brings a controller up: subscribed, then initialised.
    ProgressController* Controller(int startFromLv = -1) {
        auto* c = engine::GameObject::Create("Progress")->AddComponent<ProgressController>();
        // These two must be set before OnInit, as a scene would have done. A start level of -1
        // keeps the saved progress.
        c->_catalog = catalog;
        c->_startFromLv = startFromLv;
        c->OnSubscribeEvents();
        c->OnInit();
        return c;
    }
    // The start comes first, so one win leaves a start record and a complete record.
    void Win() {
        GameEvents::GameStart();
        GameEvents::LevelPassed();
    }
    // The level events that reached the analytics back-end, "status name".
    std::vector<std::string> Reported() {
        std::vector<std::string> reported;
        for (const auto& r : engine::AnalyticsSink::Current().records()) {
            if (r.type == "progression") reported.push_back(*r.status + " " + r.name);
        }
        return reported;
    }

    std::shared_ptr<CleanProject::LevelCatalog> catalog =
        std::make_shared<CleanProject::LevelCatalog>();
};

TEST_F(ProgressControllerTest, WinningTheFirstLevelOfFreshDataMovesOnByOne) {
    Controller();
    Win();
    EXPECT_THAT(Reported(), ElementsAre("start Level_0001", "complete Level_0001"));
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 2);
    EXPECT_EQ(Levels::GameProgress(), 1);
    EXPECT_EQ(Levels::Loop(), 0);
}

TEST_F(ProgressControllerTest, TheCatalogueWrapsAfterItsLastLevelAndTheLevelNumberGoesOn) {
    Controller();
    int loopAtCompletion = -1;
    // Overwritten at each win, so after the fifth it holds the loop count seen during the wrapping
    // win. It is added after the controller's own handler.
    GameEvents::LevelPassed += [&] { loopAtCompletion = Levels::Loop(); };
    for (int i = 0; i < 4; ++i)
        Win();
    EXPECT_EQ(Levels::GameProgress(), 4);
    Win();
    EXPECT_EQ(Reported().back(), "complete Level_0005");
    EXPECT_EQ(loopAtCompletion, 1);  // the completion already carries the new loop
    EXPECT_EQ(Levels::GameProgress(), 0);
    EXPECT_EQ(Levels::Loop(), 1);
    // Five wins after a start at 1 give 6; the wrap that returned the position to 0 leaves this
    // number alone.
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 6);
    GameEvents::GameStart();
    EXPECT_EQ(Reported().back(), "start Level_0006");
}

TEST_F(ProgressControllerTest, ALostLevelIsReportedAndRetriedWithTheSameNumber) {
    // Saved before the controller comes up, in the usual relation: level number 4 is catalogue
    // position 3.
    Levels::SetGameProgressIncrOnly(4);
    Levels::SetGameProgress(3);
    Controller();
    GameEvents::GameStart();
    GameEvents::GameOver();
    GameEvents::GameStart();
    EXPECT_THAT(Reported(), ElementsAre("start Level_0004", "fail Level_0004", "start Level_0004"));
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 4);
    EXPECT_EQ(Levels::GameProgress(), 3);
}

TEST_F(ProgressControllerTest, AStartLevelSetInTheSceneOverridesWhatWasSaved) {
    Levels::SetGameProgressIncrOnly(9);
    Levels::SetGameProgress(1);
    // The 3 goes unchanged into both numbers, replacing the saved 9 and 1, so here the level
    // number is not one ahead of the position as in fresh data.
    Controller(3);
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 3);
    EXPECT_EQ(Levels::GameProgress(), 3);
    GameEvents::GameStart();
    EXPECT_THAT(Reported(), ElementsAre("start Level_0003"));
}

TEST_F(ProgressControllerTest, UnsubscribedItNeitherReportsNorMovesOn) {
    ProgressController* progress = Controller();
    progress->OnUnsubscribeEvents();
    Win();
    GameEvents::GameOver();
    EXPECT_TRUE(Reported().empty());
    // Still the default of fresh data, so the win and the loss moved nothing.
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 1);
}

// A forged level of the largest int stays there instead of wrapping to the smallest.
TEST_F(ProgressControllerTest, WinningAtTheLargestSavedNumbersStaysThere) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    Controller();
    Levels::SetGameProgressIncrOnly(kMax);
    Levels::SetLoop(kMax);
    Levels::SetGameProgress(kMax);
    // One more would overflow both the level number and the loop count, so they stay where they
    // are. The position lies far past the fifth level, so the win takes it to 0.
    Win();
    EXPECT_EQ(Levels::GameProgressIncrOnly(), kMax);
    EXPECT_EQ(Levels::Loop(), kMax);
    EXPECT_EQ(Levels::GameProgress(), 0);
}

TEST_F(ProgressControllerTest, WithoutACatalogueEveryWinWrapsWithAnError) {
    ProgressController* progress = Controller();
    // Removed after the controller is up, so that the win is what meets the missing catalogue.
    progress->_catalog = nullptr;
    Win();
    EXPECT_EQ(Levels::GameProgress(), 0);
    EXPECT_EQ(Levels::Loop(), 1);
    // One win logs one error and goes on as if the last level had been passed: position 0, loop up
    // by one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
