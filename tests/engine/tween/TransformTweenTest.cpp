/*
 * Checks the tweens that move, scale, turn, punch and shake a transform, by running fixed frames
 * and reading the transform between them. Sixty frames make a second, so expected values follow
 * from the share of the duration that has passed. Intermediate values and composed rotations get a
 * tolerance, while most landings are compared exactly. ShakePoints, which yields the corner points
 * of a shake, is tested directly with a seeded generator, and the tests at the end show that tween
 * shakes draw on the shared random state.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using engine::Ease;
using engine::Quaternion;
using engine::RotateMode;
using engine::Tween;
using engine::Vector3;
using tween_test::TweenTest;

// Compares each axis separately, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MovesInWorldAndLocalSpace) {
    auto* parent = Make("Parent");
    parent->SetLocalPosition({10, 0, 0});
    auto* world = engine::GameObject::Create("World", parent)->transform();
    auto* local = engine::GameObject::Create("Local", parent)->transform();
    Tween::Move(world, {1, 2, 3}, 0.5f);
    Tween::MoveLocal(local, {1, 2, 3}, 0.5f);
    Frames(30);
    ExpectNear(world->position(), {1, 2, 3});
    // The parent stands at x = 10, so world x 1 is local x 1 - 10 = -9. World positions pass
    // through the parent and get a tolerance; the local one below must match exactly.
    ExpectNear(world->localPosition(), {-9, 2, 3});
    EXPECT_EQ(local->localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(TweenTest, ASingleAxisMoveLeavesTheOtherAxesToOthers) {
    auto* board = Make("Boards");
    board->SetLocalPosition({0, 50, 0});
    Tween::MoveLocalY(board, 0, 2).SetEase(Ease::OutElastic);
    auto* portrait = Make("Portrait");
    Tween::MoveX(portrait, 0, 0.2f);
    // Set after the tween was made. Y must keep this 4, since the tween may write x and nothing
    // else.
    portrait->SetPosition({-300, 4, 0});
    for (int frame = 1; frame <= 120; ++frame) {
        // Something else moves x every frame, as a gliding portrait does.
        board->SetLocalPosition(board->localPosition() + Vector3{0.5f, 0, 0});
        Frames(1);
        // A tween that wrote back a whole stored vector would undo the step just added to x.
        EXPECT_FLOAT_EQ(board->localPosition().x, 0.5f * frame);
    }
    EXPECT_EQ(board->localPosition().y, 0.0f);
    EXPECT_EQ(portrait->position(), (Vector3{0, 4, 0}));
}

TEST_F(TweenTest, ScalesToAVectorOrUniformly) {
    auto* fist = Make("Fist");
    fist->SetLocalScale(Vector3::zero());
    bool grown = false;
    Tween::Scale(fist, Vector3::one(), 0.1f).SetEase(Ease::OutElastic).OnComplete([&] {
        grown = true;
        // The number form scales all three axes alike. It is made inside a completion, so its
        // delay counts from the next frame.
        Tween::Scale(fist, 0, 0.3f).SetDelay(0.2f);
    });
    // 0.1 s is six frames; the delay then takes 12 and the shrinking 18.
    Frames(6);
    EXPECT_TRUE(grown);
    EXPECT_EQ(fist->localScale(), Vector3::one());
    Frames(12);  // the delay
    EXPECT_EQ(fist->localScale(), Vector3::one());
    Frames(18);
    EXPECT_EQ(fist->localScale(), Vector3::zero());
}

TEST_F(TweenTest, WorldAxisAddTurnsAboutTheWorldAxisWhateverTheStart) {
    auto* body = Make("Body");
    // The quarter turn about y keeps the body's own z axis apart from the world's, so a turn about
    // the wrong one would show.
    const Quaternion start = Quaternion::Euler(0, 90, 0);
    body->SetRotation(start);
    bool done = false;
    // 1080 degrees in 60 frames is 18 a frame.
    Tween::Rotate(body, {0, 0, 1080}, 1, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    Frames(5);  // 90 degrees of the three turns
    // The added turn stands on the left of the start rotation, which makes it a turn about the
    // world axis.
    EXPECT_LT(
        Quaternion::Angle(body->rotation(), Quaternion::AngleAxis(90, Vector3::forward()) * start),
        0.05f);
    // Ten frames make 180 degrees.
    Frames(5);
    EXPECT_NEAR(Quaternion::Angle(body->rotation(), start), 180, 0.05f);
    Frames(50);
    EXPECT_TRUE(done);
    // Three whole turns end where they began.
    EXPECT_LT(Quaternion::Angle(body->rotation(), start), 0.05f);
}

TEST_F(TweenTest, RotateModesReadTheAnglesDifferently) {
    auto* fast = Make("Fast");
    auto* beyond = Make("Beyond");
    auto* local = Make("Local");
    local->SetRotation(Quaternion::Euler(0, 90, 0));
    Tween::Rotate(fast, {0, 90, 0}, 1).SetEase(Ease::Linear);
    Tween::Rotate(beyond, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // This one keeps the default ease, so only its end is checked.
    Tween::LocalRotate(local, {0, 0, 90}, 1, RotateMode::LocalAxisAdd);
    Frames(15);
    // A quarter of the second has passed: 90 / 4 = 22.5 degrees here and 720 / 4 = 180 below. The
    // 720 is not reduced to zero turns.
    EXPECT_NEAR(Quaternion::Angle(fast->rotation(), Quaternion::identity()), 22.5f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(beyond->rotation(), Quaternion::identity()), 180, 0.05f);
    Frames(45);
    EXPECT_EQ(fast->rotation(), Quaternion::Euler(0, 90, 0));
    // Two whole turns come back to no rotation at all.
    EXPECT_LT(Quaternion::Angle(beyond->rotation(), Quaternion::identity()), 0.05f);
    // About its own forward axis, which the start turned to world right.
    EXPECT_LT(Quaternion::Angle(local->rotation(),
                                Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90)),
              0.05f);
}

TEST_F(TweenTest, PunchScaleSwingsOutAndBackAndEndsExactlyOnItsStart) {
    struct Case {
        float elasticity;
        float highest, lowest;
    };
    // Vibrato 2 over 0.2 s gives the least swing there is: out to the punch, back half as far.
    for (const Case c : {Case{1, 1.5f, 0.75f}, Case{0, 1.5f, 1.0f}}) {
        SCOPED_TRACE(c.elasticity);
        auto* label = Make("Timer");
        Tween::PunchScale(label, {0.5f, 0.5f, 0.5f}, 0.2f, 2, c.elasticity).SetEase(Ease::Linear);
        // Both begin at the resting scale, so a punch that never goes below it reports a lowest of
        // exactly 1.
        float highest = 1, lowest = 1;
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            highest = std::max(highest, label->localScale().x);
            lowest = std::min(lowest, label->localScale().x);
        }
        EXPECT_NEAR(highest, c.highest, 1e-5f);
        EXPECT_NEAR(lowest, c.lowest, 1e-5f);
        // The end is compared exactly, as a leftover error would add up over repeated punches.
        EXPECT_EQ(label->localScale(), Vector3::one());
    }
}

TEST_F(TweenTest, PunchAndShakeReturnExactlyToTheirStart) {
    // Uneven values on the three axes, so that swapping axes or resetting to 1 would be noticed.
    const Vector3 scale{0.7f, 1.3f, 2.1f};
    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    auto* a = Make("A");
    auto* b = Make("B");
    auto* c = Make("C");
    a->SetLocalScale(scale);
    b->SetLocalScale(scale);
    c->SetLocalRotation(turn);
    Tween::PunchScale(a, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
    Tween::ShakeScale(b, 1, {0.4f, 1, 1.2f}, 20, 90, false).SetEase(Ease::OutExpo);
    Tween::ShakeRotation(c, 1, {5, 5, 15}, 20, 90, true).SetEase(Ease::OutElastic);
    // The punch lasts 12 frames, so after ten all three are still away from their start.
    Frames(10);
    EXPECT_NE(a->localScale(), scale);
    EXPECT_NE(b->localScale(), scale);
    EXPECT_NE(c->localRotation(), turn);
    Frames(50);
    EXPECT_EQ(a->localScale(), scale);
    EXPECT_EQ(b->localScale(), scale);
    // The rotation comes back in normalized form, so the expected one is normalized too.
    EXPECT_EQ(c->localRotation(), turn.normalized());
}

TEST_F(TweenTest, AShakeMovesOnlyTheAxesItsStrengthNames) {
    auto* chest = Make("Chest");
    auto* lid = Make("Lid");
    Tween::ShakeScale(chest, 1, {0, 0, 1.2f}, 20, 90, true).SetEase(Ease::OutExpo);
    Tween::ShakeRotation(lid, 1, {0, 0, 15}, 20, 90, true).SetEase(Ease::OutExpo);
    float widest = 0, steepest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const Vector3 s = chest->localScale();
        // Exact on purpose: an axis with strength 0 must not pick up even a rounding error.
        EXPECT_EQ(s.x, 1.0f);
        EXPECT_EQ(s.y, 1.0f);
        EXPECT_LE(std::fabs(s.z - 1), 1.2f + 1e-5f);
        widest = std::max(widest, std::fabs(s.z - 1));
        // Turned about its forward axis only, never more than the strength.
        ExpectNear(lid->localRotation() * Vector3::forward(), Vector3::forward());
        const float angle = Quaternion::Angle(lid->localRotation(), Quaternion::identity());
        EXPECT_LE(angle, 15.05f);
        steepest = std::max(steepest, angle);
    }
    // The limits in the loop would also hold for an object that never moved; these two demand at
    // least half the strength.
    EXPECT_GT(widest, 0.6f);
    EXPECT_GT(steepest, 7.5f);
}

TEST(ShakePoints, SwingBackAndForthFadingToRest) {
    // A fixed seed keeps the varied swings the same from run to run.
    engine::RandomGenerator random(3);
    // Without randomness a shake keeps to one line, crossing the start at every corner.
    const auto line = engine::ShakePoints({0, 0, 1.2f}, 5, 0, true, random);
    ASSERT_EQ(line.size(), 5u);
    // The size fades evenly over four steps: 1.2 * (1 - k / 4).
    const float sizes[] = {1.2f, 0.9f, 0.6f, 0.3f, 0};
    for (std::size_t k = 0; k < line.size(); ++k) {
        EXPECT_EQ(line[k].x, 0.0f);
        EXPECT_EQ(line[k].y, 0.0f);
        // Only the size is checked, because the side of the first swing is not fixed.
        EXPECT_NEAR(std::fabs(line[k].z), sizes[k], 1e-6f);
        // The last point is zero, so its product with the one before cannot be negative.
        if (k > 0 && k < 4) {
            EXPECT_LT(line[k].z * line[k - 1].z, 0);
        }
    }
    const auto straight = engine::ShakePoints({1, 1, 1}, 6, 0, false, random);
    // The final point is left out, being the rest at zero and not a swing.
    for (std::size_t k = 1; k + 1 < straight.size(); ++k) {
        ExpectNear(straight[k], -straight[k - 1], 1e-5f);
        // Each swing is 1 long, not the 1.73 that (1, 1, 1) itself measures.
        EXPECT_NEAR(straight[k].magnitude(), 1, 1e-5f);
    }
    EXPECT_EQ(straight.back(), Vector3::zero());

    // With randomness the swings of a one-axis shake vary in size, never beyond the strength.
    const auto varied = engine::ShakePoints({0, 2, 0}, 40, 90, false, random);
    float smallest = 2;
    for (const Vector3 p : varied) {
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_LE(std::fabs(p.y), 2 + 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
        smallest = std::min(smallest, std::fabs(p.y));
    }
    // The first swing always has the full strength, and randomness only shortens later ones.
    EXPECT_EQ(std::fabs(varied.front().y), 2.0f);
    EXPECT_LT(smallest, 1.5f);
}

TEST_F(TweenTest, TheSameSeedShakesTheSameWay) {
    auto* first = Make("First");
    auto* second = Make("Second");
    auto* third = Make("Third");
    engine::Random::InitState(42);
    Tween::ShakeRotation(first, 1, {0, 0, 15});
    // Seeding again gives the second shake the same draws as the first. The third is made without
    // it and takes the draws that follow.
    engine::Random::InitState(42);
    Tween::ShakeRotation(second, 1, {0, 0, 15});
    Tween::ShakeRotation(third, 1, {0, 0, 15});
    bool differs = false;
    // Stops one frame short of the end, where all three would be back at their start.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        EXPECT_EQ(first->localRotation(), second->localRotation());
        differs = differs || first->localRotation() != third->localRotation();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
