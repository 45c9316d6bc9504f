/*
 * Pins down the two sources of tween progress: the fixed ease functions and the keyframed curves.
 * Both are checked at their ends, outside their range and on NaN, with exact comparison, because a
 * tween's landing value depends on it. Interior values are worked out from the formulas. Curves
 * are also tested for how they order, replace and refuse keys.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::EaseValue;
using engine::Keyframe;

constexpr Ease kEases[] = {Ease::Linear, Ease::InElastic, Ease::OutElastic, Ease::OutExpo,
                           Ease::OutQuad};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndHoldsOutside) {
    for (Ease ease : kEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 3), 1.0f);
        // NaN fails every ordered comparison, so it needs a defined result: the start.
        EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, InteriorShapes) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    // 1 - 2^(-10 * 0.1) = 1 - 2^-1 = 0.5.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutExpo, 0.1f), 0.5f);
    // Exponential out is within a thousandth of the end well before it, yet ends on it exactly.
    EXPECT_GT(EaseValue(Ease::OutExpo, 0.999f), 0.999f);
    // 2^-9.99 is about 0.00098, so the value is near 0.99902.
    EXPECT_LT(EaseValue(Ease::OutExpo, 0.999f), 1.0f);
}

TEST(Ease, ElasticEasesSwingPastTheirEnds) {
    float outPeak = 0, inLow = 0;
    // The ends are left out, since they are fixed at 0 and 1; a thousand steps are fine enough to
    // find the extremes.
    for (int i = 1; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        outPeak = std::max(outPeak, EaseValue(Ease::OutElastic, t));
        inLow = std::min(inLow, EaseValue(Ease::InElastic, t));
    }
    // Out overshoots the end early (by about 37 %); in dips as far below the start late.
    EXPECT_NEAR(outPeak, 1.373f, 0.005f);
    // In is out mirrored, so its low is 1 - 1.373 = -0.373, and 0.15 below pairs with 0.85.
    EXPECT_NEAR(inLow, -0.373f, 0.005f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1.3f);
    EXPECT_LT(EaseValue(Ease::InElastic, 0.85f), -0.3f);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheTangents) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    // A quarter of the way along a line that rises by 1 over 2 seconds.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 0.75f);

    // Flat tangents give the smooth S: 3s^2 - 2s^3.
    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);

    // Three keys, given out of order, with a peak in the middle.
    const AnimationCurve hill({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}});
    ASSERT_EQ(hill.length(), 3);
    // Keys are sorted by time, so the one given last sits in the middle.
    EXPECT_EQ(hill.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 2);
    // Halfway through a flat-ended segment from 0 to 2 the smooth S is at its midpoint, 1.
    EXPECT_FLOAT_EQ(hill.Evaluate(0.25f), 1);
    EXPECT_FLOAT_EQ(hill.Evaluate(0.75f), 1);
}

TEST(AnimationCurve, ClampedOutsideItsKeys) {
    const AnimationCurve fade = AnimationCurve::Linear(0, 0.2f, 1, 0.9f);
    EXPECT_EQ(fade.Evaluate(-0.01f), 0.2f);
    EXPECT_EQ(fade.Evaluate(1.02f), 0.9f);
    EXPECT_EQ(fade.Evaluate(-1e30f), 0.2f);
    EXPECT_EQ(fade.Evaluate(std::numeric_limits<float>::infinity()), 0.9f);
    // NaN reads as the first key, whereas infinity above reads as the last.
    EXPECT_EQ(fade.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.2f);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // A single key makes the curve constant at every time.
    EXPECT_EQ(AnimationCurve({{0.3f, 7, 0, 0}}).Evaluate(0.9f), 7.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftKeyAndAKeyAtATakenTimeReplacesIt) {
    const float inf = std::numeric_limits<float>::infinity();
    // The fourth field is the tangent leaving a key, so the infinite one governs the segment from
    // 0 to 1.
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1), 5.0f);

    // The index of the replaced key comes back and the length does not grow.
    EXPECT_EQ(step.AddKey({1, 3, 0, 0}), 1);
    EXPECT_EQ(step.length(), 2);
    // Time 2 lies past the last key, so it reads that key's new value.
    EXPECT_EQ(step.Evaluate(2), 3.0f);
}

TEST(AnimationCurve, KeysThatCannotBeDrawnAreDroppedWithAWarning) {
    // The capture must exist before the curve is built, because the constructor already warns.
    testing_support::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve({{0, 0, 1, 1}, {nan, 4, 0, 0}, {1, 1, 1, 1}, {0.5f, nan, 0, 0}});
    EXPECT_EQ(curve.length(), 2);
    // A NaN tangent is refused with -1, although an infinite one is allowed.
    EXPECT_EQ(curve.AddKey({0.2f, 1, nan, 0}), -1);
    EXPECT_EQ(curve.length(), 2);
    // Two from the constructor and one from AddKey.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    // The two keys left, both with slope 1, form the line y = x.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

}  // namespace
