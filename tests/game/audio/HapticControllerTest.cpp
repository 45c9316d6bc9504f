/*
 * Checks which vibration requests the haptic controller lets through and with what values.
 * Requests come either directly with a chosen time or as the Haptic event on the game clock, and
 * the accepted ones are read back from the list kept by the current Haptics. A request passes only
 * if more than 0.05 s lie between it and the last accepted one. Tests that expect vibration attach
 * a virtual pad before they bring the controller up.
 */
#include <vector>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/services/Haptics.h"
#include "game/audio/HapticController.h"
#include "game/core/EventHubs.h"
#include "game/core/GameplayEvents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VirtualPad.h"

namespace {

using CleanProject::GameplayEvents;
using CleanProject::HapticController;
using engine::Haptics;

using testing_support::VirtualPad;

class HapticControllerTest : public testing_support::EngineTest {
  protected:
    HapticControllerTest() {
        CleanProject::ResetEventHubs();
        platform().UseControllers(true);
    }
    ~HapticControllerTest() override { CleanProject::ResetEventHubs(); }

    // As the main loop brings a controller up: subscribed, then initialised.
    HapticController* Controller() {
        auto* c = engine::GameObject::Create("HapticController")->AddComponent<HapticController>();
        c->OnSubscribeEvents();
        c->OnInit();
        return c;
    }
    const std::vector<engine::HapticRequest>& requests() { return Haptics::Current().requests(); }
};

TEST_F(HapticControllerTest, DropsRequestsWithinFiftyMillisecondsOfTheLastAcceptedOne) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    HapticController* haptic = Controller();
    ASSERT_TRUE(haptic->enabled());

    struct Case {
        double time;
        bool vibrates;
    };
    // The window is measured from the last accepted request, and a refused one does not move it:
    // 0.06 passes, 0.11 is refused, and 0.12 passes because it is 0.06 after 0.06, though only
    // 0.01 after the refusal.
    const Case cases[] = {
        {0.04, false},   {0.05, false},  // the first 0.05 s after launch: the last time starts at 0
        {0.06, true},    {0.11, false},  // 0.05 after the last accepted one
        {0.12, true},    {0.25, true},   {0.30, false},  // 0.05 apart whatever the rounding
        {0.31, true},    {1.0, true},    {1.05, false},   {100.0, true},
        {100.05, false}, {100.06, true}, {100.06, false},  // a second request in the same frame
    };
    std::size_t expected = 0;
    for (const Case& c : cases) {
        haptic->HaptickAt(1, c.time);
        // The bool adds 0 or 1, so this is the running total of accepted requests, and checking it
        // in each round names the time that went wrong.
        expected += c.vibrates;
        EXPECT_EQ(requests().size(), expected) << "at " << c.time;
    }
}

TEST_F(HapticControllerTest, ScalesTheIntensityAndUsesOneSharpnessForEveryController) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    Controller();
    const float raised[] = {0.5f, 1, 3};  // a dash, a punch, a special blast
    for (float intensity : raised) {
        // Four frames are about 0.067 s, enough to clear the window; three would be exactly 0.05 s
        // and the request would be dropped.
        Frames(4);
        GameplayEvents::Haptic(intensity);
    }
    ASSERT_EQ(requests().size(), 3u);
    // A tenth of each raised value. The 3 gives 0.3, so it is not cut to 1 before scaling.
    const float expected[] = {0.05f, 0.1f, 0.3f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(requests()[i].intensity, expected[i]);
        EXPECT_FLOAT_EQ(requests()[i].sharpness, 0.2f);
        EXPECT_TRUE(requests()[i].allowRumble);
        EXPECT_EQ(requests()[i].controllerIndex, -1);
        EXPECT_EQ(requests()[i].rumbled, 1);
    }
}

TEST_F(HapticControllerTest, ADashAndAPunchInOneFrameGiveOneVibrationTheFirst) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    Controller();
    Frames(6);
    GameplayEvents::Haptic(0.5f);
    GameplayEvents::Haptic(1);
    ASSERT_EQ(requests().size(), 1u);
    // A tenth of 0.5, so the stronger punch neither replaces the dash nor adds to it.
    EXPECT_FLOAT_EQ(requests()[0].intensity, 0.05f);
}

TEST_F(HapticControllerTest, WhileTimeStandsStillOnlyTheFirstRequestVibrates) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    Controller();
    Frames(6);
    // The clock stops at about 0.1 s. The first request is that far from the initial 0 and passes;
    // the other four come at the same instant, however many frames run between them.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i) {
        Frames(10);
        GameplayEvents::Haptic(1);
    }
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(HapticControllerTest, WithoutHapticsNothingVibratesYetRequestsAdvanceTheWindow) {
    // Depends on the machine: with a real rumble controller the unsupported case cannot be set up,
    // so the test is skipped, not failed.
    if (Haptics::Current().IsSupported()) GTEST_SKIP() << "a rumble controller is attached";
    HapticController* haptic = Controller();
    EXPECT_FALSE(haptic->enabled());
    haptic->HaptickAt(1, 0.5);
    EXPECT_DOUBLE_EQ(haptic->lastHapticTime(), 0.5);
    haptic->HaptickAt(1, 0.53);
    // 0.53 is only 0.03 after 0.5, so it is refused and the stored time stays, just as it would
    // with a pad.
    EXPECT_DOUBLE_EQ(haptic->lastHapticTime(), 0.5);
    EXPECT_TRUE(requests().empty());
}

TEST_F(HapticControllerTest, UnsubscribedTheEventReachesItNoMore) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    HapticController* haptic = Controller();
    haptic->OnUnsubscribeEvents();
    Frames(6);
    GameplayEvents::Haptic(1);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(GameplayEvents::Haptic.handlerCount(), 1u);  // the hub's own default
}

}  // namespace
