/*
 * Checks which launch, level and social events leave the game, in what order and under which
 * conditions. The analytics and social services both write to one AnalyticsSink, which the tests
 * mostly read back as short strings through Sent(). The social service is up only some frames
 * after its Init, so the tests step the engine to place an event before, during or after that
 * start.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/SocialService.h"
#include "game/services/CustomEventsSender.h"
#include "game/services/FacebookInitializer.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::CustomEventsSender;
using CleanProject::FacebookInitializer;
using engine::AnalyticsSink;
using engine::SocialService;
using testing::ElementsAre;
using testing::IsEmpty;

// What reached the back-ends, one "sdk type [status] name" string per event.
std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const engine::AnalyticsRecord& r : AnalyticsSink::Current().records()) {
        // The analytics service's own lifecycle records are dropped, so the expected lists hold
        // only what a test causes. Social lifecycle records stay, because several tests are about
        // them.
        if (r.type == "lifecycle" && r.sdk == "analytics") continue;
        // The status is optional and left out when unset: a started level reads "analytics
        // progression start Level_0007", a launch "analytics design AppLaunch".
        sent.push_back(r.sdk + " " + r.type + (r.status ? " " + *r.status : "") + " " + r.name);
    }
    return sent;
}

// Starts the social service with an empty callback and runs the frames it needs. This leaves an
// InitRequest and an InitComplete record in the sink, which later expectations have to include.
void BringSocialUp() {
    SocialService::Current().Init({});
    for (int i = 0; i < SocialService::kInitFrames; ++i)
        engine::Engine::Current().RunFrame();
}

class CustomEventsSenderTest : public testing_support::EngineTest {
  protected:
    CustomEventsSenderTest() { engine::AnalyticsService::Current().Initialize(); }
    CustomEventsSender& sender() { return *CustomEventsSender::Instance(); }
};

TEST_F(CustomEventsSenderTest, NotAllowedItSendsNothingOfAnyKind) {
    // The social service is brought up first so that the silence can only come from the missing
    // permission. The count is taken afterwards because the start itself adds records.
    BringSocialUp();
    const std::size_t before = AnalyticsSink::Current().records().size();
    EXPECT_FALSE(sender().allowSendMsg());
    sender().FirstAppLaunch();
    sender().AppLaunch();
    sender().LevelStart(1, 0);
    sender().LevelComplete(1, 0);
    sender().LevelFailed(1, 0);
    EXPECT_EQ(AnalyticsSink::Current().records().size(), before);
}

TEST_F(CustomEventsSenderTest, LaunchesReachTheSocialServiceOnlyOnceItIsUp) {
    sender().SetAllowSendMsg(true);
    sender().FirstAppLaunch();
    sender().AppLaunch();
    EXPECT_THAT(Sent(),
                ElementsAre("analytics design FirstAppLaunch", "analytics design AppLaunch"));

    BringSocialUp();
    sender().AppLaunch();
    // The two early launches are not sent to the social service later: its only app event is the
    // AppLaunch made after it came up.
    EXPECT_THAT(Sent(), ElementsAre("analytics design FirstAppLaunch", "analytics design AppLaunch",
                                    "social lifecycle InitRequest", "social lifecycle InitComplete",
                                    "analytics design AppLaunch", "social app_event AppLaunch"));
    // The analytics record is written before the social one, so the last record is the social
    // event.
    const engine::AnalyticsRecord& social = AnalyticsSink::Current().records().back();
    EXPECT_FALSE(social.value.has_value());
    EXPECT_TRUE(social.params.empty());
}

TEST_F(CustomEventsSenderTest, LevelEventsGoToThePublisherLayerByLevelNumberAlone) {
    sender().SetAllowSendMsg(true);
    // Only the 7 shows in the event name, padded to four digits as Level_0007. The second
    // argument, 2 or 3 below, leaves no trace.
    sender().LevelStart(7, 2);
    Frames(60);
    sender().LevelFailed(7, 2);
    sender().LevelStart(7, 2);
    sender().LevelComplete(7, 3);
    EXPECT_THAT(Sent(), ElementsAre("analytics progression start Level_0007",
                                    "analytics progression fail Level_0007",
                                    "analytics design Time:Level_0007",
                                    "analytics progression start Level_0007",
                                    "analytics progression complete Level_0007",
                                    "analytics design Time:Level_0007"));
    // This list is unfiltered: the analytics service's start record comes first, so the time event
    // at index 2 of Sent() is at index 3 here. 60 frames of 1/60 s make 1.0.
    EXPECT_NEAR(*AnalyticsSink::Current().records()[3].value, 1.0, 1e-9);
    // The second LevelStart restarted the timer, and no frame ran before LevelComplete, so the
    // time is 0 and not the earlier second.
    EXPECT_EQ(AnalyticsSink::Current().records().back().value, 0.0);
}

TEST_F(CustomEventsSenderTest, IsOneInstanceThatOutlivesSceneLoads) {
    CustomEventsSender* first = CustomEventsSender::Instance();
    EXPECT_EQ(CustomEventsSender::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "CleanProject.CustomEventsSender (Singleton)");
    EXPECT_EQ(first->gameObject()->scene(), engine().persistentScene());
}

class FacebookInitializerTest : public testing_support::EngineTest {
  protected:
    // Member initializers run after the base class constructor, so the engine already exists when
    // this object is created.
    FacebookInitializer* initializer =
        engine::GameObject::Create("App")->AddComponent<FacebookInitializer>();
};

TEST_F(FacebookInitializerTest, AsksEveryFrameUntilUpThenActivatesOnceAndSaysSo) {
    initializer->Initialize();
    initializer->Initialize();  // a second start while one runs adds nothing
    EXPECT_THAT(Sent(), ElementsAre("social lifecycle InitRequest"));
    // Stops one frame short of the social service's start-up time, the last point at which nothing
    // may have been announced.
    Frames(SocialService::kInitFrames - 1);
    EXPECT_FALSE(log.Contains("FB Initialized"));
    // Covers the frame in which the service comes up and one more for the initializer to notice
    // it.
    Frames(2);
    EXPECT_THAT(Sent(), ElementsAre("social lifecycle InitRequest", "social lifecycle InitComplete",
                                    "social lifecycle ActivateApp"));
    Frames(10);
    int said = 0;
    // Counts the matches because Contains could not tell one announcement from several.
    for (const auto& [level, line] : log.lines())
        said += line == "FB Initialized";
    EXPECT_EQ(said, 1);

    initializer->Initialize();  // already up: nothing
    Frames(3);
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(FacebookInitializerTest, EveryResumeIsAnAppOpenAndAPauseIsNothing) {
    BringSocialUp();
    engine().SetApplicationPaused(true);
    EXPECT_THAT(Sent(),
                ElementsAre("social lifecycle InitRequest", "social lifecycle InitComplete"));
    engine().SetApplicationPaused(false);
    // A second resume with no pause in between still counts as an app open, hence two ActivateApp
    // records.
    engine().SetApplicationPaused(false);
    EXPECT_THAT(Sent(),
                ElementsAre("social lifecycle InitRequest", "social lifecycle InitComplete",
                            "social lifecycle ActivateApp", "social lifecycle ActivateApp"));
}

TEST_F(FacebookInitializerTest, AResumeBeforeTheServiceIsUpStartsItAndActivatesOnCompletion) {
    engine().SetApplicationPaused(false);
    // No extra frame is allowed here: the activation is expected within the same frames that the
    // service needs to come up.
    Frames(SocialService::kInitFrames);
    EXPECT_THAT(Sent(), ElementsAre("social lifecycle InitRequest", "social lifecycle InitComplete",
                                    "social lifecycle ActivateApp"));
}

TEST_F(FacebookInitializerTest, ACompletionAfterTheComponentIsGoneReachesNothing) {
    initializer->Initialize();
    // Destroys the component while the service is still starting. The start goes on to its end,
    // but no ActivateApp follows and no error is logged; the initializer pointer must not be used
    // from here on.
    engine::DestroyImmediate(initializer->gameObject());
    Frames(SocialService::kInitFrames);
    EXPECT_TRUE(SocialService::Current().IsInitialized());
    EXPECT_THAT(Sent(),
                ElementsAre("social lifecycle InitRequest", "social lifecycle InitComplete"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
