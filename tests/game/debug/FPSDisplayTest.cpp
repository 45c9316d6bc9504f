/*
 * Checks the debug frame-rate label by creating the component on a bare object, stepping frames by
 * hand and reading its public fields and text. The measured frame time is smoothed, so the
 * expected numbers depend on how many frames have run.
 */
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "game/debug/FPSDisplay.h"
#include "tests/support/EngineFixture.h"

namespace {

class FPSDisplayTest : public testing_support::EngineTest {
  protected:
    FPSDisplay* Make() { return engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>(); }
};

TEST_F(FPSDisplayTest, TakesTheScreenAtCreationForAWhiteTopLeftLabelTwoPercentHigh) {
    const FPSDisplay* fps = Make();
    EXPECT_EQ(fps->w, 1080);
    EXPECT_EQ(fps->h, 1920);
    EXPECT_EQ(fps->style.fontSize, 38);  // 1920 × 2 / 100, whole pixels
    EXPECT_EQ(fps->style.alignment, engine::TextAlignment::UpperLeft);
    EXPECT_EQ(fps->style.color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(fps->rect, (engine::Rect{0, 0, 1080, 38}));
}

TEST_F(FPSDisplayTest, ShowsNoInfiniteRateBeforeTheFirstFrameIsMeasured) {
    const FPSDisplay* fps = Make();
    EXPECT_EQ(fps->deltaTime, 0);
    EXPECT_EQ(fps->text(), "0.0 ms (0 fps)");
}

TEST_F(FPSDisplayTest, SettlesOnTheSteadyRateAndIgnoresSlowMotion) {
    FPSDisplay* fps = Make();
    Frames(1);
    // A tenth of the way from 0 toward 1/60 s.
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.1f / 60);
    EXPECT_EQ(fps->text(), "1.7 ms (600 fps)");
    // With 100 frames run, 0.9 to the power 100 of the gap is left, under 0.003 percent, so the
    // text has settled.
    Frames(99);
    EXPECT_EQ(fps->text(), "16.7 ms (60 fps)");
    // At a twentieth of normal speed the text must stay the same, so the measurement has to follow
    // unscaled time.
    engine::Time::SetTimeScale(0.05);
    Frames(100);
    EXPECT_EQ(fps->text(), "16.7 ms (60 fps)");
}

}  // namespace
