/*
 * Bodies are put through short simulations here and the positions and velocities they end with are
 * compared with values worked out by hand. Most tests build objects with the PhysicsTest helpers,
 * change a setting, advance the world with Step and read the Rigidbody or the transform. The
 * gravity test and the determinism run go through the engine's frame loop instead. A tolerance of
 * 0 marks a value that must not have changed at all; resting heights get a few hundredths, because
 * contacts settle only roughly.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// For values that follow from the arithmetic of a few steps. Resting heights need the wider
// tolerances written beside them.
constexpr float kTol = 1e-4f;

// Checks axis by axis, so a failure names the axis. With tol 0 the values must be equal, and a NaN
// fails at any tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(PhysicsTest, ABodyComesToRestOnAFloorAndItsTransformFollows) {
    Floor();
    GameObject* ball = Ball({0, 3, 0}, 0.5f, 2);
    // Four simulated seconds. The ball falls 2.5 units, which takes about 0.7 s, and has the rest
    // of the time to settle.
    Step(240);
    const Vector3 p = Body(ball)->position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_LT(Body(ball)->velocity().magnitude(), 0.05f);
    // Tolerance 0, because the transform must hold the same position the body reports, not one
    // from an earlier step.
    ExpectNear(ball->transform()->position(), p, 0);
}

// The two velocities tell apart the modes that wait for the step, which read 0 before it, from
// those that change the velocity at once and read the same before and after.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float velocityBeforeStep;  // x velocity right after AddForce
    float velocityAfterStep;   // and after one step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, PushesAMassOfTwoAsItsModeSays) {
    const ForceCase& c = GetParam();
    GameObject* ball = Ball({0, 10, 0}, 0.5f, 2);
    Rigidbody* rb = Body(ball);
    // With gravity off and nothing to hit, the push is the one thing that can change the velocity.
    rb->SetUseGravity(false);
    rb->AddForce({4, 0, 0}, c.mode);
    EXPECT_NEAR(rb->velocity().x, c.velocityBeforeStep, kTol);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterStep, kTol);
    // Position must advance with the velocity the step has just produced. Under Force the old
    // velocity is 0, so moving with it would leave x at 0 instead of 0.0333 / 60.
    EXPECT_NEAR(rb->position().x, c.velocityAfterStep * kStep, kTol);
    // A force acts over one step only.
    Step();
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterStep, kTol);
}

// The push is 4 along x on a mass of 2. Force gives 4 / 2 / 60 = 0.0333 and Acceleration, which
// ignores the mass, 4 / 60 = 0.0667. Impulse gives 4 / 2 = 2 and VelocityChange the full 4, both
// without waiting for a step.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 0, 4.0f / 2 * float(PhysicsTest::kStep)},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 0,
                                4.0f * float(PhysicsTest::kStep)},
                      ForceCase{"Impulse", ForceMode::Impulse, 2, 2},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AKinematicBodyIgnoresGravityAndForcesUntilReleased) {
    GameObject* platform = GameObject::Create("Platform");
    platform->transform()->SetPosition({0, 5, 0});
    Rigidbody* rb = platform->AddComponent<Rigidbody>();
    platform->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    rb->SetIsKinematic(true);
    // The pushes are made while the body is kinematic. They must be dropped, not saved up, which
    // the check after the release at the end of the test depends on.
    for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse,
                           ForceMode::VelocityChange}) {
        rb->AddForce({100, 100, 0}, mode);
    }
    Step(60);
    ExpectNear(rb->position(), {0, 5, 0}, 0);
    ExpectNear(rb->velocity(), {0, 0, 0}, 0);

    // A dynamic body lands on it and stays there.
    GameObject* top = Ball({0, 7, 0});
    Step(180);
    // The platform's centre is at 5 and its half height is 0.5, so its top is at 5.5; the ball's
    // radius of 0.5 puts its centre at 6.
    EXPECT_NEAR(Body(top)->position().y, 6, 0.02f);
    ExpectNear(rb->position(), {0, 5, 0}, 0);

    rb->SetIsKinematic(false);
    Step();
    // One step of gravity from rest, -9.81 / 60 = -0.1635. Had any of the earlier pushes been
    // kept, a y velocity of a very different size would show here.
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, kTol);
}

TEST_F(PhysicsTest, TheFrameLoopStepsOncePerFixedStepWithConfigurableGravity) {
    Physics::SetGravity({0, -20, 0});
    Time::SetFixedDeltaTime(0.01);
    GameObject* ball = Ball({0, 100, 0});
    // Has to be set before the frames run, since the recorder notes a velocity in FixedUpdate only
    // while it has a body to watch.
    Heard(ball)->watched = Body(ball);
    Frames(12);
    const std::vector<Vector3>& seen = Heard(ball)->fixedVelocities;
    // Fifteen readings out of twelve frames mean that at least one frame ran more than one fixed
    // step. It also keeps the loop below from passing on an empty list.
    ASSERT_GE(seen.size(), 15u);
    // FixedUpdate runs before each step, so consecutive readings differ by exactly one step.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].y - seen[i - 1].y, -20 * 0.01f, kTol) << "reading " << i;
    }
    // Ties the number of steps to the number of readings. The first reading is taken before the
    // first step, so n readings go with n steps of -0.2 each: 15 readings would mean -3.0.
    EXPECT_NEAR(Body(ball)->velocity().y, -20 * 0.01f * static_cast<float>(seen.size()), 1e-3f);
}

// The floor's top is at 0, so restHeight is the distance from the body's centre to its lowest
// point, half its scaled height.
struct RestCase {
    const char* name;
    Vector3 scale;
    bool box;
    float restHeight;
};

class ScaledRestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ScaledRestTest, CollidersScaleWithTheWorldScale) {
    const RestCase& c = GetParam();
    Floor();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 8, 0});
    body->transform()->SetLocalScale(c.scale);
    // A box that tipped over would rest at a height set by another axis, so rotation is locked to
    // keep y the axis being measured.
    body->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    if (c.box) {
        // The collider keeps its default size, which leaves the transform's scale as the one thing
        // that differs between cases.
        body->AddComponent<BoxCollider>();
    } else {
        body->AddComponent<SphereCollider>();
    }
    Step(300);
    EXPECT_NEAR(Body(body)->position().y, c.restHeight, 0.03f);
}

// The default radius is 0.5 and the default box is one unit a side. Scale {1, 3, 2} gives a sphere
// of 0.5 * 3 = 1.5, and -2 counts by its size, giving 1.0. The box scales each axis by itself, so
// its half height is 4 / 2 = 2.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledRestTest,
                         ::testing::Values(RestCase{"UnitSphere", {1, 1, 1}, false, 0.5f},
                                           // A sphere takes the largest axis.
                                           RestCase{"StretchedSphere", {1, 3, 2}, false, 1.5f},
                                           RestCase{"MirroredSphere", {-2, 1, 1}, false, 1.0f},
                                           RestCase{"TallBox", {2, 4, 2}, true, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AParentsScaleCountsToo) {
    Floor();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({3, 3, 3});
    GameObject* ball = GameObject::Create("Ball", parent->transform());
    ball->transform()->SetPosition({0, 8, 0});
    ball->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    ball->AddComponent<SphereCollider>();
    Step(300);
    // The ball's own scale is never set. The 3 comes from the parent, and 0.5 * 3 = 1.5.
    EXPECT_NEAR(Body(ball)->position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsTest, AZeroScaleIsSurvivedAndGrowingBackRestoresTheShape) {
    Floor();
    GameObject* wall = GameObject::Create("Wall");
    // The wall stays at zero scale to the end. It sits at the origin, right under the ball, and
    // must neither hold the ball up nor disturb the solver.
    wall->transform()->SetLocalScale({0, 0, 0});
    wall->AddComponent<BoxCollider>();
    GameObject* ball = Ball({0, 6, 0});
    ball->transform()->SetLocalScale({0, 0, 0});
    Step(20);
    const Vector3 falling = Body(ball)->position();
    // A shape without size invites a division by zero, which would show up as NaN or infinity in
    // the position. The body has to keep falling like any other.
    EXPECT_TRUE(std::isfinite(falling.y));
    EXPECT_LT(falling.y, 6);
    // Grow as a respawn does, a little every step.
    for (int i = 1; i <= 30; ++i) {
        // The scale climbs from 2/30 to 2, so the collider is resized before each of thirty steps
        // and ends with a radius of 0.5 * 2 = 1, the resting height checked last.
        ball->transform()->SetLocalScale(Vector3::one() * (2.0f * static_cast<float>(i) / 30));
        Step();
    }
    Step(300);
    EXPECT_NEAR(Body(ball)->position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, ADeactivatedBodyLeavesTheWorldAndComesBackAtItsTransformAtRest) {
    GameObject* ball = Ball({0, 50, 0});
    Rigidbody* rb = Body(ball);
    Step(30);
    // Half a second of falling gives about -4.9. The speed has to be real here, or the later check
    // that it is gone would prove nothing.
    ASSERT_LT(rb->velocity().y, -4);
    ball->SetActive(false);
    // The body leaves as soon as the object is deactivated; no step is needed to take it out.
    EXPECT_EQ(world().bodyCount(), 0);
    const Vector3 left = ball->transform()->position();
    Step(30);
    ExpectNear(ball->transform()->position(), left, 0);

    // Moved while out of the world, so the body can learn of the new place only by reading its
    // transform when it comes back.
    ball->transform()->SetPosition({3, 4, 0});
    ball->SetActive(true);
    ExpectNear(rb->velocity(), {0, 0, 0}, 0);
    ExpectNear(rb->position(), {3, 4, 0}, 0);
    Step();
    // Just one step of gravity: the -4.9 from before the deactivation must not return.
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, kTol);
    EXPECT_NEAR(rb->position().x, 3, kTol);
}

TEST_F(PhysicsTest, APoseWrittenByCodeMovesTheBodyAndKeepsItsVelocity) {
    GameObject* ball = Ball({0, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Step();
    // Written between two steps. The next step has to take in the new pose first and then move on
    // from it, which gives x = 10 + 1/60.
    ball->transform()->SetPosition({10, 2, 0});
    Step();
    ExpectNear(rb->position(), {10 + static_cast<float>(kStep), 2, 0}, kTol);
    ExpectNear(rb->velocity(), {1, 0, 0}, kTol);

    // A moved parent carries the body with it.
    GameObject* parent = GameObject::Create("Parent");
    ball->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, 5, 0});
    // Read without a step in between: the ball was at y 2 and the parent has moved by 5.
    EXPECT_NEAR(rb->position().y, 7, kTol);

    // Teleports through the body reach the transform at once.
    rb->SetPosition({-4, 6, 0});
    ExpectNear(ball->transform()->position(), {-4, 6, 0}, kTol);
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    rb->SetRotation(turned);
    EXPECT_NEAR(Quaternion::Angle(ball->transform()->rotation(), turned), 0, 0.01f);
    // Neither teleport may touch the velocity set at the start.
    ExpectNear(rb->velocity(), {1, 0, 0}, kTol);
}

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
    GameObject* ball = Ball({0, 5, 0}, 0.5f, 2);
    Rigidbody* rb = Body(ball);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX |
                       RigidbodyConstraints::FreezePositionZ);
    rb->SetUseGravity(false);
    rb->AddForce({6, 6, 6}, ForceMode::Impulse);
    // The frozen axes are pushed both ways, by an impulse and by a direct velocity. On the free
    // axis the impulse gives 6 / 2 = 3, and this line adds 0 to y.
    rb->SetVelocity(rb->velocity() + Vector3{5, 0, 5});
    Step(10);
    ExpectNear(rb->velocity(), {0, 3, 0}, kTol);
    EXPECT_NEAR(rb->position().x, 0, kTol);
    EXPECT_NEAR(rb->position().z, 0, kTol);

    // Friction spins a ball sliding on a floor, unless its rotation is frozen.
    Floor();
    // Both balls start touching the floor, so friction acts from the start. They are 10 apart and
    // travel about 1, so they can't meet.
    GameObject* free = Ball({-5, 0.5f, 0}, 0.5f, 1, "Free");
    GameObject* frozen = Ball({5, 0.5f, 0}, 0.5f, 1, "Frozen");
    Body(frozen)->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Body(free)->SetVelocity({3, 0, 0});
    Body(frozen)->SetVelocity({3, 0, 0});
    Step(20);
    EXPECT_GT(Body(free)->angularVelocity().magnitude(), 1);
    ExpectNear(Body(frozen)->angularVelocity(), {0, 0, 0}, 0);
}

TEST_F(PhysicsTest, DragDividesTheVelocityEachStep) {
    GameObject* ball = Ball({0, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetDrag(2);
    rb->SetVelocity({10, 0, 0});
    Step();
    // The velocity is divided by 1 + drag * step: 10 / (1 + 2 / 60) = 9.677. Multiplying by 1 - 2
    // / 60 would give 9.667, which this tolerance rejects.
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + 2 * kStep), 1e-3f);
    Step(59);
    // Sixty divisions leave about 1.398. The exact exponential decay would give 1.353, so the
    // check also holds the simulation to this formula.
    EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1 + 2 * kStep, 60), 1e-3f);
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithAnErrorAndChangeNothing) {
    Floor();
    GameObject* ball = Ball({0, 3, 0});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({10, 0, 0});
    auto* box = crate->AddComponent<BoxCollider>();
    Rigidbody* rb = Body(ball);
    SphereCollider* sphere = Sphere(ball);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    rb->SetMass(-1);
    rb->SetMass(nan);
    rb->SetDrag(-1);
    rb->SetAngularDrag(inf);
    sphere->SetRadius(-2);
    sphere->SetRadius(nan);
    box->SetSize({1, -1, 1});
    rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({0, inf, 0});
    rb->SetPosition({nan, 0, 0});
    rb->SetRotation({0, nan, 0, 1});
    Physics::SetGravity({0, nan, 0});
    // One error for each of the twelve calls above. Nothing is stepped before the count, so the
    // errors come from the setters themselves.
    EXPECT_EQ(log.Count(LogLevel::Error), 12);
    EXPECT_TRUE(log.Contains("Rigidbody on 'Ball': mass -1 refused"));
    EXPECT_TRUE(log.Contains("SphereCollider on 'Ball': radius -2 refused"));

    // Mass and radius are what Ball gave them. Drag, angular drag and box size were never set
    // successfully, so they still show their defaults.
    EXPECT_EQ(rb->mass(), 1);
    EXPECT_EQ(rb->drag(), 0);
    EXPECT_EQ(rb->angularDrag(), 0.05f);
    EXPECT_EQ(sphere->radius(), 0.5f);
    EXPECT_EQ(box->size(), Vector3::one());
    ExpectNear(rb->velocity(), {0, 0, 0}, 0);
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -9.81f, 0}));

    // A pose that is not finite written to the transform is not taken in.
    log.Clear();
    ball->transform()->SetPosition({0, inf, 0});
    Step(240);
    // One error for 240 steps: the bad pose is reported once and not again each step. The body
    // goes on from its own last position and lands, and its pose replaces the infinite one in the
    // transform.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, CollidersJoinAndLeaveTheirBodyAtRunTime) {
    Floor();
    GameObject* ball = Ball({0, 0.5f, 0});
    Step(30);
    ASSERT_NEAR(Body(ball)->position().y, 0.5f, 0.02f);

    // Without its collider the body falls through the floor.
    DestroyImmediate(Sphere(ball));
    // Two thirds of a second of free fall is about 2.2 units. A body that has come to rest must
    // start moving again once its collider is gone.
    Step(40);
    EXPECT_LT(Body(ball)->position().y, -1);

    // A box added later catches it on the next floor.
    Floor(-10);
    ball->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Body(ball)->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step(300);
    // The second floor's top is at -10 and the box's half height is 1.
    EXPECT_NEAR(Body(ball)->position().y, -9, 0.03f);

    // Without its body the collider stays where it is, as a static collider.
    DestroyImmediate(Body(ball));
    EXPECT_EQ(world().bodyCount(), 0);
    GameObject* dropped = Ball({0, -6, 0});
    Step(300);
    // The box is still centred at -9, so its top is at -8, and the ball's radius of 0.5 puts it at
    // -7.5.
    EXPECT_NEAR(Body(dropped)->position().y, -7.5f, 0.03f);
    EXPECT_NEAR(ball->transform()->position().y, -9, 0.03f);

    // One body per object: a second is left out.
    Rigidbody* second = dropped->AddComponent<Rigidbody>();
    EXPECT_TRUE(log.Contains("Rigidbody on 'Ball': the object already has a body in the world"));
    EXPECT_EQ(world().bodyCount(), 1);
    // The refused component still exists and can be called; without a place in the world, a push
    // leaves its velocity at 0.
    second->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(second->velocity().y, 0);

    // Destroying a whole object in contact leaves the world consistent.
    DestroyImmediate(ball);
    Step(60);
    // With the box gone the ball drops to the floor at -10, where it would rest at -9.5. Staying
    // near -7.5 would mean a contact with the destroyed collider had survived.
    EXPECT_LT(Body(dropped)->position().y, -9);
}

// Same inputs, same results: two runs in fresh engines agree to the bit.
std::vector<float> RunOnce() {
    auto platform = std::make_unique<HeadlessPlatform>();
    Engine engine(std::move(platform), 7);
    engine.RegisterScene("Test", [] {});
    engine.Boot("Test");
    Time::SetFixedDeltaTime(0.02);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        // Three columns 0.7 apart are narrower than a ball, and each ball starts one unit higher
        // than the last, so they strike one another on the way down. Ball 4, for instance, starts
        // at (0.7, 6, 0.4). Many contacts make any difference in solving order show.
        ball->transform()->SetPosition({static_cast<float>(i % 3) * 0.7f, 2.0f + i, 0.1f * i});
        bodies.push_back(ball->AddComponent<Rigidbody>());
        ball->AddComponent<SphereCollider>();
    }
    bodies[0]->AddForce({30, 0, 5}, ForceMode::Impulse);
    // Driven by whole frames, so the loop's own choice of when to step is part of what must
    // repeat.
    for (int i = 0; i < 120; ++i)
        engine.RunFrame();
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        const Vector3 p = rb->position();
        const Vector3 v = rb->velocity();
        out.insert(out.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
    }
    return out;
}

TEST(PhysicsDeterminism, TheSameRunGivesTheSameBodies) {
    const std::vector<float> first = RunOnce();
    const std::vector<float> second = RunOnce();
    // Compares the floats for equality, with no tolerance: a difference in the last bit of one of
    // them fails.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics_test
