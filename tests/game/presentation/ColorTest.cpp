// The sky and fog under the colour controller of the game scene: start-up, the fog easing and
// the darkening flash of a special; and the colour helpers.
#include <gmock/gmock.h>

#include "engine/core/Core.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameplayEvents.h"
#include "game/presentation/ColorControllerBase.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

namespace {

using CleanProject::ColorControllerBase;
using CleanProject::GameplayEvents;
using engine::Color;

const Color kLightFog = ColorControllerBase::kFogColor;

class ColorTest : public testing_support::GameTest {
  protected:
    engine::RenderSettings& look() const { return engine::RenderSettings::Current(); }
    float sky() const { return look().skybox->GetFloat("_Intensity"); }
    // Game seconds since the special.
    void At(double t) { GameSeconds(t - (engine::Time::time() - special_)); }
    void Special() {
        GameplayEvents::PlayerSpecial(true);
        special_ = engine::Time::time();
    }

  private:
    double special_ = 0;
};

void ExpectColor(Color actual, Color expected, float tolerance, const char* when) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << when;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << when;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << when;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << when;
}

TEST_F(ColorTest, AfterStartUpTheSkyIsAtOnePointSixAndTheFogSettlesOnItsTargets) {
    EXPECT_FLOAT_EQ(sky(), 1.6f);
    look().fogColor = {1, 0, 0, 0.5f};  // as a debug background tweak would leave it
    look().fogEndDistance = 100;
    Frames(4);  // each frame closes 5/6 of the gap at 60 frames a second
    ExpectColor(look().fogColor, kLightFog, 0.01f, "a few frames on");
    EXPECT_NEAR(look().fogEndDistance, 432.4f, 1);
}

TEST_F(ColorTest, ASpecialDarkensSkyAndFogHoldsForTwoSecondsAndComesBack) {
    Special();
    At(0.2);
    ExpectColor(look().fogColor, Color::black(), 0.01f, "0.2 s");
    EXPECT_NEAR(look().fogEndDistance, 60, 0.5);
    EXPECT_FLOAT_EQ(sky(), 0);

    const Color held = look().fogColor;
    const float heldEnd = look().fogEndDistance;
    for (double t : {0.5, 1.2, 2.15}) {
        At(t);
        EXPECT_EQ(look().fogColor, held) << t;
        EXPECT_EQ(look().fogEndDistance, heldEnd) << t;
        EXPECT_FLOAT_EQ(sky(), 0) << t;
    }
    At(2.3);
    ExpectColor(look().fogColor, kLightFog, 0.02f, "2.3 s");
    EXPECT_NEAR(look().fogEndDistance, 432.4f, 5);
    const float rising = sky();
    EXPECT_GT(rising, 0);
    EXPECT_LT(rising, 1.6f);
    At(2.7);
    EXPECT_FLOAT_EQ(sky(), 1.6f);
}

TEST_F(ColorTest, EverySpecialPlaysItsOwnFlashAndNoneStopsAnEarlierOne) {
    Special();
    At(1.0);
    GameplayEvents::PlayerSpecial(false);  // the other fighter's, a second later
    // The first flash brightens the sky from 2.2 s to 2.7 s on its own schedule...
    At(2.7);
    EXPECT_FLOAT_EQ(sky(), 1.6f);
    // ...while the second's hold, from 1.2 s, keeps the fog where it is until 3.2 s.
    const Color held = look().fogColor;
    At(3.1);
    EXPECT_EQ(look().fogColor, held);
    At(3.3);
    ExpectColor(look().fogColor, kLightFog, 0.02f, "3.3 s");
    At(3.7);
    EXPECT_FLOAT_EQ(sky(), 1.6f);
}

// The helpers are for derived controllers, so a derived one shows them.
class TintingController : public ColorControllerBase {
  public:
    using ColorControllerBase::GetHSVModifiedColor;
    using ColorControllerBase::ModifyMaterialColor;
    using ColorControllerBase::SetMaterialColor;
};

class ColorHelpersTest : public testing_support::EngineTest {
  protected:
    TintingController& helpers =
        *engine::GameObject::Create("Tint")->AddComponent<TintingController>();
};

TEST_F(ColorHelpersTest, HueSaturationAndValueAreShiftedAndScaled) {
    struct Case {
        Color in;
        float hueStep, saturation, brightness;
        Color out;
    };
    const Case cases[] = {
        {{1, 0, 0, 0.3f}, 0, 1, 1, {1, 0, 0, 1}},      // alpha always 1
        {{1, 0, 0, 1}, 1.0f / 3, 1, 1, {0, 1, 0, 1}},  // a third round: red to green
        {{1, 0, 0, 1}, 1, 1, 1, {1, 0, 0, 1}},         // a whole turn
        {{1, 0.5f, 0.5f, 1}, 0, 0, 1, {1, 1, 1, 1}},   // no saturation: grey at its value
        {{0.8f, 0.4f, 0.2f, 1}, 0, 1, 0.5f, {0.4f, 0.2f, 0.1f, 1}},
        // Saturation stops at full: beyond it channels would go negative. Value may exceed 1.
        {{0.8f, 0.4f, 0.2f, 1}, 0, 2, 1, {0.8f, 0.8f / 3, 0, 1}},
        {{0.8f, 0.4f, 0.2f, 1}, 0, 1, 2, {1.6f, 0.8f, 0.4f, 1}},
    };
    for (const Case& c : cases) {
        helpers.colorSaturation = c.saturation;
        helpers.colorBrightness = c.brightness;
        ExpectColor(helpers.GetHSVModifiedColor(c.in, c.hueStep), c.out, 1e-4f, "hsv");
    }
}

TEST_F(ColorHelpersTest, MaterialColoursComeFromTheSourceOrAGradientKeyTimesTheMultiplier) {
    engine::Material mat;
    helpers.ModifyMaterialColor(mat, "_Color", {0.5f, 0.25f, 0.1f, 0.8f}, 2, false);
    ExpectColor(mat.GetColor("_Color"), {1, 0.5f, 0.2f, 1.6f}, 1e-5f, "multiplied");

    engine::Gradient gradient;
    gradient.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 0.9f}, {{0, 1, 0, 1}, 1}};
    helpers.SetMaterialColor(mat, "_Tint", gradient, 1, 1, false);
    ExpectColor(mat.GetColor("_Tint"), {0, 0, 1, 1}, 0, "key number 1, not a position");
    helpers.colorBrightness = 0.5f;
    helpers.SetMaterialColor(mat, "_Tint", gradient, 2, 1, true);
    ExpectColor(mat.GetColor("_Tint"), {0, 0.5f, 0, 1}, 1e-5f, "through the hsv change");
    EXPECT_THROW(helpers.SetMaterialColor(mat, "_Tint", gradient, 3, 1, false), std::out_of_range);
}

}  // namespace
