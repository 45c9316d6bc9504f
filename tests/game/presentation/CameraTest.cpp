// The camera rig as the game scene builds it: debug tweaks, the punch shake, the framing drift
// and the aspect fit.
#include <cmath>

#include <gmock/gmock.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/FramingStage.h"
#include "engine/render/PerlinNoiseChannel.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/DebugEvents.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/presentation/CameraAspect.h"
#include "game/presentation/CameraControllerBase.h"
#include "game/presentation/GameCamera.h"
#include "tests/support/GameFixture.h"

namespace {

using CleanProject::CameraControllerBase;
using CleanProject::DebugEvents;
using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using engine::Color;
using engine::Vector3;

// Reaches the scene's camera through its controller: the controller's data holds the virtual
// camera, whose lens and noise the tests read, and the rendered camera, which takes over their
// result when a frame runs. Tests that look at the rendered camera therefore step a frame first.
class CameraTest : public testing_support::GameTest {
  protected:
    // The frame rate is a parameter so that a derived fixture can pick a frame length that gives
    // round per-frame steps.
    explicit CameraTest(int fps = 60) : GameTest(1, {}, fps) {}

    CameraControllerBase& controller() const {
        auto* c = engine::FindObjectOfType<CameraControllerBase>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    CleanProject::GameCamera& rig() const { return *controller()._data; }
    engine::VirtualCamera& vcam() const { return *rig()._vCamera; }
    engine::PerlinNoiseChannel& noise() const { return *vcam().noise(); }
    engine::FramingStage& framing() const { return *rig().transposer(); }
    engine::Camera& camera() const { return *rig()._cam; }
    Vector3 angles() const { return controller()._center->localEulerAngles(); }
    // Raises the event directly, so a shake can be started without a fight.
    void Punch() { GameplayEvents::OnPunch(&player(), player().transform()->position()); }
};

void ExpectAngles(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << "z";
}

TEST_F(CameraTest, FieldOfViewTweaksAreAbsoluteAndTheLensDrivesTheRenderedCamera) {
    // The 1080 x 1920 virtual screen is the 9:16 design: the fit gives 61.
    EXPECT_FLOAT_EQ(vcam().lens.fieldOfView, 61);
    // Each tweak is added to a fixed base of 60, not to the current value: 10 then 20 gives 80,
    // not 90.
    DebugEvents::ChangeFOV(10);
    DebugEvents::ChangeFOV(20);
    EXPECT_FLOAT_EQ(vcam().lens.fieldOfView, 80);
    // The tweak writes the lens at once, but the rendered camera takes it over only when a frame
    // runs.
    Frames(1);
    EXPECT_FLOAT_EQ(camera().fieldOfView, 80);
    // Zero returns to the base of 60, not to the 61 that the aspect fit had set.
    DebugEvents::ChangeFOV(0);
    EXPECT_FLOAT_EQ(vcam().lens.fieldOfView, 60);
    DebugEvents::ChangeFOV(-15);
    EXPECT_FLOAT_EQ(vcam().lens.fieldOfView, 45);
}

TEST_F(CameraTest, AngleTweaksSetOneAxisAndKeepTheOthers) {
    DebugEvents::ChangeCameraY(45);
    DebugEvents::ChangeCameraX(30);
    ExpectAngles(angles(), {30, 45, 0});
    // Sending the same angle twice must leave 30; an added angle would give 60.
    DebugEvents::ChangeCameraX(30);
    ExpectAngles(angles(), {30, 45, 0});
    DebugEvents::ChangeCameraZ(10);
    ExpectAngles(angles(), {30, 45, 10});
    DebugEvents::ResetCameraAngle();
    ExpectAngles(angles(), {0, 0, 0});

    // Turning the pivot turns what the rendered camera looks along.
    const Vector3 before = camera().transform()->forward();
    DebugEvents::ChangeCameraY(30);
    // The pivot turns at once, but the rendered camera follows it during the frame.
    Frames(1);
    const Vector3 after = camera().transform()->forward();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp.
    const float turned =
        std::acos(std::clamp(Vector3::Dot(before.normalized(), after.normalized()), -1.0f, 1.0f));
    EXPECT_NEAR(turned * 180 / 3.14159265f, 30, 0.5);
}

TEST_F(CameraTest, DarkBackgroundsShowTheSkyAndOthersAreSolidWithMatchingFog) {
    struct Case {
        Color color;
        engine::CameraClearFlags clear;
        Color fog;
    };
    const Color skyFog{1, 0.835f, 0.803f, 1};
    // The first two cases bracket the dark limit: 0.02 in both red and green still shows the sky,
    // while 0.05 in red alone does not. The last case follows two solid colours, so it also proves
    // that the sky's clear mode and fog colour are put back.
    const Case cases[] = {
        {{0.02f, 0.02f, 0, 1}, engine::CameraClearFlags::Skybox, skyFog},
        {{0.05f, 0, 0, 1}, engine::CameraClearFlags::SolidColor, {0.05f, 0, 0, 1}},
        {{0.2f, 0.3f, 0.4f, 0.5f}, engine::CameraClearFlags::SolidColor, {0.2f, 0.3f, 0.4f, 0.5f}},
        {{0, 0, 0, 1}, engine::CameraClearFlags::Skybox, skyFog},  // alpha takes no part
    };
    for (const Case& c : cases) {
        DebugEvents::BackgroundColorChaged(c.color);
        EXPECT_EQ(camera().clearFlags, c.clear) << c.color.r;
        EXPECT_EQ(engine::RenderSettings::Current().fogColor, c.fog) << c.color.r;
        // The background colour is compared only for a solid clear, as a skybox clear does not
        // draw it.
        if (c.clear == engine::CameraClearFlags::SolidColor) {
            EXPECT_EQ(camera().backgroundColor, c.color);
        }
    }
}

TEST_F(CameraTest, EachPunchShakesOnItsOwnAndTheLastToEndStillsTheCamera) {
    // In the menu: no fighter dashes, so no punch but ours.
    Punch();
    EXPECT_FLOAT_EQ(noise().amplitudeGain, 2.0f);  // 0.5 s x 4, at once
    EXPECT_FLOAT_EQ(noise().frequencyGain, 0.3f);
    GameSeconds(0.3);
    // The second punch starts at 0.3 s and so runs until 0.8 s. Its 2.0 replaces the 0.8 that the
    // first shake has left, (0.5 - 0.3) x 4; the two are not summed.
    Punch();
    EXPECT_FLOAT_EQ(noise().amplitudeGain, 2.0f);
    // At 0.5 s the first ends and resets; the second writes again in the same frame.
    GameSeconds(0.2);
    // The second shake is 0.2 s old here, which leaves 0.3 s x 4 = 1.2. A zero would mean that the
    // first one's reset had the last word.
    EXPECT_NEAR(noise().amplitudeGain, (0.5f - 0.2f) * 4, 1e-3);
    // Stops one frame short of 0.8 s, where 1/60 s x 4 leaves about 0.07, inside the two bounds
    // below.
    GameSeconds(0.3 - 1.0 / 60);
    EXPECT_GT(noise().amplitudeGain, 0);
    EXPECT_LT(noise().amplitudeGain, 0.1f);
    Frames(1);  // 0.8 s: the second ends
    EXPECT_EQ(noise().amplitudeGain, 0);
    EXPECT_EQ(noise().frequencyGain, 0);
}

TEST_F(CameraTest, TheNoiseMovesTheRenderedCameraOffTheFramedPoseOnlyWhileItShakes) {
    // The virtual camera's transform holds the framed pose without noise, so the distance between
    // the two cameras is the shake alone.
    auto offset = [this] {
        return (camera().transform()->position() - vcam().transform()->position()).magnitude();
    };
    EXPECT_EQ(offset(), 0);
    Punch();
    float largest = 0;
    // Twenty frames are a third of a second, well inside the half-second shake. The largest offset
    // is kept because noise can pass close to zero on a single frame.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, offset());
    }
    EXPECT_GT(largest, 0.05f);
    // This brings the total to about 0.83 s, past the end of the shake, and the offset must then
    // be exactly zero.
    GameSeconds(0.5);
    EXPECT_EQ(offset(), 0);
}

TEST_F(CameraTest, ShakesRunOnGameTimeSoSlowMotionStretchesThem) {
    GameplayEvents::Slowmotion(5);  // a fall's slow motion, ramping back over five real seconds
    Frames(1);
    const double gameStart = engine::Time::time();
    const double realStart = engine::Time::unscaledTime();
    Punch();
    // The guard bounds the wait at 1000 frames, so a shake that never ended would fail the checks
    // below instead of hanging the test.
    for (int guard = 0; noise().amplitudeGain > 0 && guard < 1000; ++guard)
        Frames(1);
    // The tolerance of 0.02 s is a little more than one 60 fps frame, since the end can only be
    // noticed on a frame.
    EXPECT_NEAR(engine::Time::time() - gameStart, 0.5, 0.02);
    // Half a game second spread over more than 1.5 real ones means an average time scale below one
    // third.
    EXPECT_GT(engine::Time::unscaledTime() - realStart, 1.5);
}

TEST_F(CameraTest, UnsubscribedTheControllerIgnoresPunchesAndTweaks) {
    controller().OnUnsubscribeEvents();
    Punch();
    DebugEvents::ChangeFOV(30);
    DebugEvents::ChangeCameraX(20);
    // The values expected here are the ones from start-up: no noise, the fitted 61 and an unturned
    // pivot.
    EXPECT_EQ(noise().amplitudeGain, 0);
    EXPECT_FLOAT_EQ(vcam().lens.fieldOfView, 61);
    ExpectAngles(angles(), {0, 0, 0});
}

TEST_F(CameraTest, GroupFramingKeepsBothFightersOnScreenWhereverTheyAre) {
    struct Case {
        float playerX, enemyX;
    };
    // The pairs cover a near and a wide spread around the centre, then both fighters off to the
    // left and both off to the right.
    for (const Case c : {Case{-4, 4}, Case{-14, 14}, Case{-20, -6}, Case{10, 16}}) {
        player().transform()->SetPosition({c.playerX, 4, 0});
        enemy().transform()->SetPosition({c.enemyX, 4, 0});
        // Without damping the framing reaches its goal within the single frame below instead of
        // easing towards it.
        vcam().framing()->damping = {0, 0, 0};
        Frames(1);
        const CleanProject::Player* fighters[] = {&player(), &enemy()};
        for (const CleanProject::Player* p : fighters) {
            const Vector3 s = camera().WorldToScreenPoint(p->transform()->position());
            // Depth is checked as well, because a point behind the camera can still project to an
            // x inside the screen.
            EXPECT_GT(s.z, 0);
            EXPECT_GT(s.x, 0) << c.playerX << " " << c.enemyX;
            EXPECT_LT(s.x, 1080) << c.playerX << " " << c.enemyX;
        }
        EXPECT_GE(framing().cameraDistance(), framing().minimumDistance);
    }
}

// At 50 frames a second a frame lasts 0.02 s, which makes the drift a round 0.4 per frame.
class CameraDriftTest : public CameraTest {
  protected:
    CameraDriftTest() : CameraTest(50) {}
};

TEST_F(CameraDriftTest, TheMinimumDistanceGrowsOnlyInLivePlayAndStopsAtFifty) {
    const float start = framing().minimumDistance;
    Frames(5);
    EXPECT_EQ(framing().minimumDistance, start);  // the menu: not started

    StartLevel();
    // Starting just under the limit shows that it is tested before the step: 49.9 still grows by
    // 0.4 to 50.3, and after that nothing is added.
    framing().minimumDistance = 49.9f;
    Frames(1);
    EXPECT_NEAR(framing().minimumDistance, 50.3f, 1e-4);
    Frames(10);
    EXPECT_NEAR(framing().minimumDistance, 50.3f, 1e-4);

    // Back below fifty, so that only the pause, and later the game over, can be what holds the
    // distance still.
    framing().minimumDistance = 45;
    GameEvents::GamePaused();
    Frames(5);
    EXPECT_EQ(framing().minimumDistance, 45);
    // The pause is lifted first; otherwise it could hide whether the game over stops the drift by
    // itself.
    GameEvents::GameUnpaused();
    GameEvents::GameOver();
    Frames(5);
    EXPECT_EQ(framing().minimumDistance, 45);
}

TEST(CameraAspectFit, NarrowsForWiderScreensAndWidensForTallerOnes) {
    struct Case {
        float width, height, fov;
    };
    const float t = 9.0f / 16;
    // The ratio is width over height, so a larger one is a wider screen. The last case is barely
    // wider than 9:16 yet gives 58.96 instead of 61: the result jumps by about two degrees at the
    // target rather than passing through it smoothly.
    for (const Case c :
         {Case{9, 19.5f, 67.06f}, Case{9, 16, 61}, Case{3, 4, 47.75f}, Case{9.01f, 16, 58.96f}}) {
        EXPECT_NEAR(CleanProject::AspectFieldOfView(c.width / c.height, t), c.fov, 0.02)
            << c.width << ":" << c.height;
    }
}

// 1080 x 2340 is 9:19.5, the tall case of the table above, so the scene's own camera should start
// at the same 67.06.
class CameraAspectOnScreen : public testing_support::GameTest {
  protected:
    CameraAspectOnScreen() : GameTest(1, {1080, 2340}) {}
};

TEST_F(CameraAspectOnScreen, TheVirtualCameraIsFittedOnceAtCreation) {
    auto* vcam = engine::FindObjectOfType<engine::VirtualCamera>();
    ASSERT_NE(vcam, nullptr);
    EXPECT_NEAR(vcam->lens.fieldOfView, 67.06f, 0.01);

    // A zero target makes no fit: the lens is left alone, with an error.
    engine::GameObject* object = engine::GameObject::Create("Fit");
    // The object stays inactive while the component gets its camera and target, so the fit runs on
    // activation with both in place.
    object->SetActive(false);
    auto* fit = object->AddComponent<CleanProject::CameraAspectVirtual>();
    fit->_camera = vcam;
    fit->_targetAspect = {9, 0};
    object->SetActive(true);
    EXPECT_NEAR(vcam->lens.fieldOfView, 67.06f, 0.01);
    EXPECT_TRUE(log.Contains("no aspect to fit"));
}

}  // namespace
