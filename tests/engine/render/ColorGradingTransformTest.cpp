/*
 * Builds grading settings, turns them into a transform with From and compares what Apply makes of
 * known colours with values worked out by hand. The first test sets one setting at a time, the
 * second looks at the direction and brightness of white balance, and the third covers settings
 * that must have no effect or be clamped. Settings reach From as overrides, so a value counts once
 * its override flag is on too.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/PostProcessProfile.h"
#include "engine/render/post/ColorGradingTransform.h"

namespace {

using engine::Color;
using engine::ColorGradingSettings;
using engine::ParameterOverride;
using engine::post::ColorGradingTransform;

// Both fields have to be written: From leaves out a value whose overrideState is false, and a case
// that forgot the flag would test the identity transform.
void Set(ParameterOverride<float>& p, float v) {
    p.value = v;
    p.overrideState = true;
}

// Compares red, green and blue within 0.002 and leaves alpha out, so a change to alpha would not
// fail here.
void ExpectColor(Color seen, Color want, const char* what) {
    EXPECT_NEAR(seen.r, want.r, 2e-3f) << what;
    EXPECT_NEAR(seen.g, want.g, 2e-3f) << what;
    EXPECT_NEAR(seen.b, want.b, 2e-3f) << what;
}

TEST(ColorGradingTransform, EachSettingMovesColoursAsItsNameSays) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop write a different setting for each row.
        ParameterOverride<float> ColorGradingSettings::*setting;
        float value;
        Color in, out;
    };
    // The expected values can be checked by hand. Pure red desaturated keeps its luminance weight,
    // 0.2126, in all three channels. Contrast 100 scales the distance from 0.5 by two, so 0.6
    // becomes 0.5 + 0.1 * 2 = 0.7 and 0.4 becomes 0.3; contrast -100 scales it by zero.
    const Case cases[] = {
        {"full desaturation gives the colour's brightness",
         &ColorGradingSettings::saturation,
         -100,
         {1, 0, 0, 1},
         {0.2126f, 0.2126f, 0.2126f, 1}},
        {"a third of a turn takes red to green",
         &ColorGradingSettings::hueShift,
         120,
         {1, 0, 0, 1},
         {0, 1, 0, 1}},
        {"a hue turn leaves grey alone",
         &ColorGradingSettings::hueShift,
         77,
         {0.4f, 0.4f, 0.4f, 1},
         {0.4f, 0.4f, 0.4f, 1}},
        {"double contrast doubles the distance from mid grey",
         &ColorGradingSettings::contrast,
         100,
         {0.6f, 0.4f, 0.5f, 1},
         {0.7f, 0.3f, 0.5f, 1}},
        {"lowest contrast is flat grey",
         &ColorGradingSettings::contrast,
         -100,
         {0.9f, 0.1f, 0.3f, 1},
         {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        ColorGradingSettings settings;
        Set(settings.*c.setting, c.value);
        const ColorGradingTransform grade = ColorGradingTransform::From(settings);
        // Needed for the grey hue case above all: its output equals its input, so an ignored
        // setting would otherwise pass.
        EXPECT_FALSE(grade.IsIdentity()) << c.what;
        ExpectColor(grade.Apply(c.in), c.out, c.what);
    }
}

TEST(ColorGradingTransform, WhiteBalanceWarmsOrTintsButKeepsWhiteAsBright) {
    constexpr float kLuma[3] = {0.2126f, 0.7152f, 0.0722f};
    // The weights add up to 1, so white has a luma of exactly 1 and the graded white must still
    // come to that.
    const auto luma = [&](Color c) { return c.r * kLuma[0] + c.g * kLuma[1] + c.b * kLuma[2]; };
    ColorGradingSettings warm;
    Set(warm.temperature, 100);
    const Color w = ColorGradingTransform::From(warm).Apply(Color::white());
    EXPECT_GT(w.r, w.g);
    EXPECT_GT(w.g, w.b);
    EXPECT_NEAR(luma(w), 1, 1e-4f);
    ColorGradingSettings magenta;
    Set(magenta.tint, 100);
    const Color m = ColorGradingTransform::From(magenta).Apply(Color::white());
    EXPECT_LT(m.g, m.r);
    // A full tint lowers green against red and blue, which must stay level with each other or the
    // white would lean to one of them.
    EXPECT_NEAR(m.r, m.b, 1e-5f);
    EXPECT_NEAR(luma(m), 1, 1e-4f);
}

TEST(ColorGradingTransform, NeutralUnsetAndUnusableSettingsChangeNothing) {
    ColorGradingSettings unset;
    EXPECT_TRUE(ColorGradingTransform::From(unset).IsIdentity());
    // A value written without its override stays out, as the renderer's default wins.
    ColorGradingSettings notOverridden;
    notOverridden.saturation.value = -100;
    EXPECT_TRUE(ColorGradingTransform::From(notOverridden).IsIdentity());
    // Not-a-number and infinity count as unset. Infinity is not clamped to the highest contrast,
    // since the result would then not be the identity.
    ColorGradingSettings broken;
    Set(broken.hueShift, std::numeric_limits<float>::quiet_NaN());
    Set(broken.contrast, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(ColorGradingTransform::From(broken).IsIdentity());
    // Beyond the range is the end of the range.
    ColorGradingSettings far;
    // -1000 has to act as -100, full desaturation, which leaves pure blue at its luminance weight
    // of 0.0722.
    Set(far.saturation, -1000);
    ExpectColor(ColorGradingTransform::From(far).Apply({0, 0, 1, 1}),
                {0.0722f, 0.0722f, 0.0722f, 1}, "clamped saturation");
}

}  // namespace
