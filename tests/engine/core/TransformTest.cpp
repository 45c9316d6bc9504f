/*
 * Checks the arithmetic between local and world poses in Transform, and the Euler angle
 * conventions of Quaternion. Most tests place a parent and a child, change one of them and compare
 * the resulting positions within a small tolerance. They also cover the awkward inputs: a parent
 * cycle, a scale of zero, and angles with x at 90 degrees.
 */
#include <gmock/gmock.h>

#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each component by itself, since rotations go through float arithmetic and seldom give
// exact values.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, ChildrenFollowTheirParentsPoseAndScale) {
    auto* parent = GameObject::Create("parent")->transform();
    auto* child = GameObject::Create("child", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({1, 0, 0});
    // A quarter turn about y takes +x to -z; the scale doubles the offset.
    ExpectNear(child->position(), {10, 0, -2});
    ExpectNear(child->lossyScale(), {2, 2, 2});

    // A world position is turned into a local one by undoing the parent's pose: (0, 4, 0) less
    // (10, 0, 0) is (-10, 4, 0), turned back it is (0, 4, -10), and halved (0, 2, -5).
    child->SetPosition({0, 4, 0});
    ExpectNear(child->position(), {0, 4, 0});
    ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetPosition({5, 0, 0});
    b->SetPosition({1, 2, 3});
    b->SetParent(a);
    ExpectNear(b->position(), {1, 2, 3});
    // Keeping the world position means a new local one: 1 - 5 = -4 on x.
    ExpectNear(b->localPosition(), {-4, 2, 3});
    // With false the local position is kept instead, so the object moves in the world from (1, 2,
    // 3) to (-4, 2, 3).
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {-4, 2, 3});
    EXPECT_EQ(b->gameObject()->scene().GetRootGameObjects().size(), 2u);

    b->SetParent(a);
    // Here b is already a child of a; the refused call leaves a without a parent and logs one
    // error.
    a->SetParent(b);  // refused: a cycle
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    // z first: +x turns to +y; then x: +y turns to +z; then y: +z turns to +x.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3{1, 0, 0}, {1, 0, 0});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});

    struct Case {
        Vector3 in, out;
    };
    // Angles read back from 0 up to 360: -10 becomes 350 and 370 becomes 10.
    for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                          Case{{0, 370, 0}, {0, 10, 0}}, Case{{45, 180, 270}, {45, 180, 270}}}) {
        ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-2f);
    }
    // At x = 90 the angles are not unique; the rotation they make must be the same.
    const Quaternion locked = Quaternion::Euler(90, 30, 10);
    const Quaternion back = Quaternion::Euler(locked.eulerAngles());
    // Where the three axes end up fixes a rotation completely, so this compares the rotations
    // without comparing their angles.
    for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
        ExpectNear(locked * v, back * v, 1e-3f);
    }
}

TEST_F(TransformTest, AZeroScaleIsSurvivable) {
    auto* parent = GameObject::Create("parent")->transform();
    auto* child = GameObject::Create("child", parent)->transform();
    parent->SetLocalScale(Vector3::zero());
    // A zero scale cannot be undone, so no local position would reach (3, 3, 3); the local
    // position becomes zero and the child stays at its parent.
    child->SetPosition({3, 3, 3});
    ExpectNear(child->localPosition(), {0, 0, 0});
    ExpectNear(child->position(), parent->position());
}

TEST_F(TransformTest, RotateAboutAWorldAxisAddsDegrees) {
    auto* t = GameObject::Create("spinner")->transform();
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    // The first rotation points the object's z axis along world +x, and a quarter turn about world
    // z takes that to +y. Turning about the object's own z axis would have left it at +x, so the
    // test tells the two spaces apart.
    t->Rotate({0, 0, 1}, 90, engine::Space::World);
    ExpectNear(t->rotation() * Vector3{0, 0, 1}, {0, 1, 0});
}

}  // namespace
