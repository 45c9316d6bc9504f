/*
 * These tests check which objects hear of a contact or a trigger overlap, how often, and what they
 * are told. Objects are built overlapping or sent towards each other, Step advances the world, and
 * the Recorder on each side keeps what it heard for the test to count. Reports arrive during a
 * step, so a change made between steps shows only after the next one. The later tests have
 * callbacks that throw, deactivate or destroy objects while reports are still being handed out.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ALandingIsReportedOnceToBothSidesAndAgainAfterAHop) {
    GameObject* floor = Floor();
    GameObject* ball = Ball({2, 3, 0}, 0.5f, 2);
    // The ball lands after about 0.7 s and then lies on the floor for more than another second. A
    // single report shows that staying in contact is not reported again.
    Step(120);
    ASSERT_EQ(Heard(ball)->collisions.size(), 1u);
    ASSERT_EQ(Heard(floor)->collisions.size(), 1u);
    EXPECT_TRUE(Heard(ball)->triggers.empty());

    // Refers into the recorder's vector, which may move its elements when the second landing is
    // added. It is therefore read only before the hop.
    const Collision& seenByBall = Heard(ball)->collisions[0];
    EXPECT_EQ(seenByBall.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.gameObject, floor);
    EXPECT_EQ(seenByBall.transform, floor->transform());
    // Null because the floor has a collider but no Rigidbody.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.GetContact(0).point.x, 2, 0.01f);
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0, 0.05f);
    // The normal points towards the object being told: up for the ball, and down in the floor's
    // report of the same contact.
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1, 1e-3f);

    const Collision& seenByFloor = Heard(floor)->collisions[0];
    EXPECT_EQ(seenByFloor.collider, Sphere(ball));
    EXPECT_EQ(seenByFloor.gameObject, ball);
    EXPECT_EQ(seenByFloor.rigidbody, Body(ball));
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1, 1e-3f);

    // A hop: the pair separates, then touches again.
    Body(ball)->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    // A jump at 10 units a second lasts 2 * 10 / 9.81 = 2.04 s, about 122 steps, so 180 steps
    // include the second landing.
    Step(180);
    EXPECT_EQ(Heard(ball)->collisions.size(), 2u);
    EXPECT_EQ(Heard(floor)->collisions.size(), 2u);
}

TEST_F(PhysicsTest, ATriggerEntryIsReportedOnceToBothSidesAndAgainAfterLeaving) {
    GameObject* zone = GameObject::Create("Zone");
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({2, 2, 2});
    zoneBox->SetIsTrigger(true);
    zone->AddComponent<Recorder>();
    GameObject* ball = Ball({-5, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);

    for (int pass = 1; pass <= 2; ++pass) {
        rb->SetPosition({-5, 0, 0});
        rb->SetVelocity({6, 0, 0});
        // Two seconds at 6 carry the ball from -5 to 7. The zone reaches from -1 to 1, so the ball
        // enters once and has left it well before the end.
        Step(120);  // through the zone and out the far side
        ASSERT_GT(rb->position().x, 3);
        ASSERT_EQ(Heard(zone)->triggers.size(), static_cast<std::size_t>(pass));
        ASSERT_EQ(Heard(ball)->triggers.size(), static_cast<std::size_t>(pass));
        EXPECT_EQ(Heard(zone)->triggers.back(), Sphere(ball));
        EXPECT_EQ(Heard(ball)->triggers.back(), zoneBox);
    }
    // A trigger has no say in the motion, and is no contact.
    EXPECT_NEAR(rb->velocity().x, 6, 1e-4f);

    // A disabled collider is out of the world.
    zoneBox->SetEnabled(false);
    rb->SetPosition({-5, 0, 0});
    // The same flight as before, still at speed 6, so the unchanged count comes from the disabled
    // collider and not from a ball that never got there.
    Step(120);
    EXPECT_EQ(Heard(zone)->triggers.size(), 2u);

    // A static trigger moved by code onto a resting body.
    zoneBox->SetEnabled(true);
    rb->SetVelocity({0, 0, 0});
    Step();
    // The ball rests near x = 7, far from the enabled zone at the origin. This makes sure the
    // third entry comes from moving the zone.
    ASSERT_EQ(Heard(zone)->triggers.size(), 2u);
    zone->transform()->SetPosition(rb->position());
    Step();
    EXPECT_EQ(Heard(zone)->triggers.size(), 3u);
    EXPECT_TRUE(Heard(ball)->collisions.empty());
    EXPECT_TRUE(Heard(zone)->collisions.empty());
}

// Static stands for an object with a collider and no Rigidbody.
enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    Kind kindA;
    bool triggerA;
    Kind kindB;
    bool triggerB;
    int expected;  // enter callbacks each side hears
};

class PairRulesTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
  protected:
    // Gravity is off so that bodies stay where they are put. A Static object gets no Rigidbody at
    // all, and the Recorder is added whatever the kind.
    GameObject* Make(const char* name, Vector3 at, Kind kind, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        if (kind != Kind::Static) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetIsKinematic(kind == Kind::Kinematic);
            rb->SetUseGravity(false);
        }
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(1);
        sphere->SetIsTrigger(trigger);
        go->AddComponent<Recorder>();
        return go;
    }
};

TEST_P(PairRulesTest, OverlapsReportAsTheKindsOnBothSidesSay) {
    const PairCase& c = GetParam();
    GameObject* a = Make("A", {0, 0, 0}, c.kindA, c.triggerA);
    // The centres are 0.5 apart and the radii add up to 2, so the spheres overlap from the first
    // step.
    GameObject* b = Make("B", {0.5f, 0, 0}, c.kindB, c.triggerB);
    // More than one step, so that an entry wrongly repeated each step would raise the count.
    Step(3);
    // One trigger is enough to make the whole pair a trigger pair. The other list must then stay
    // empty on both sides.
    const bool trigger = c.triggerA || c.triggerB;
    for (GameObject* side : {a, b}) {
        const Recorder* heard = Heard(side);
        EXPECT_EQ(static_cast<int>(trigger ? heard->triggers.size() : heard->collisions.size()),
                  c.expected)
            << side->name();
        EXPECT_EQ(trigger ? heard->collisions.size() : heard->triggers.size(), 0u) << side->name();
    }
}

// Two rules cover the table. A pair with a trigger reports when at least one side has a body,
// kinematic or not; two static sides stay silent. A pair of solids reports only when at least one
// side is dynamic, so kinematic against static or kinematic gives 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PairRulesTest,
    ::testing::Values(
        PairCase{"StaticTriggerAndDynamicSolid", Kind::Static, true, Kind::Dynamic, false, 1},
        PairCase{"StaticTriggerAndKinematicSolid", Kind::Static, true, Kind::Kinematic, false, 1},
        PairCase{"KinematicTriggerAndStaticSolid", Kind::Kinematic, true, Kind::Static, false, 1},
        PairCase{"KinematicTriggerAndKinematicTrigger", Kind::Kinematic, true, Kind::Kinematic,
                 true, 1},
        PairCase{"StaticTriggerAndDynamicTrigger", Kind::Static, true, Kind::Dynamic, true, 1},
        PairCase{"StaticTriggerAndStaticSolid", Kind::Static, true, Kind::Static, false, 0},
        PairCase{"StaticTriggerAndStaticTrigger", Kind::Static, true, Kind::Static, true, 0},
        PairCase{"DynamicSolidAndStaticSolid", Kind::Dynamic, false, Kind::Static, false, 1},
        PairCase{"DynamicSolidAndKinematicSolid", Kind::Dynamic, false, Kind::Kinematic, false, 1},
        PairCase{"KinematicSolidAndStaticSolid", Kind::Kinematic, false, Kind::Static, false, 0},
        PairCase{"KinematicSolidAndKinematicSolid", Kind::Kinematic, false, Kind::Kinematic, false,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The special attack's shape: a hanging body grows its sphere into a trigger, then shrinks back.
TEST_F(PhysicsTest, ARadiusAndTriggerChangeTakesEffectInTheNextStep) {
    GameObject* blaster = Ball({0, 5, 0}, 1.3f, 1, "Blaster");
    GameObject* target = Ball({5, 5, 0}, 1.3f, 1, "Target");
    Body(target)->SetUseGravity(false);
    Rigidbody* hanging = Body(blaster);
    hanging->SetUseGravity(false);
    hanging->SetIsKinematic(true);
    hanging->SetVelocity({0, 0, 0});
    // The radii add up to 2.6 and the centres are 5 apart, so nothing touches yet.
    Step(5);
    ASSERT_TRUE(Heard(target)->triggers.empty());

    // A radius of 7 reaches past the target. Radius and trigger flag change before the same step;
    // with a step between them the large sphere would meet the target as a solid.
    Sphere(blaster)->SetRadius(7);
    Sphere(blaster)->SetIsTrigger(true);
    // The setters report nothing themselves. The entry comes with the step that follows.
    EXPECT_TRUE(Heard(target)->triggers.empty());
    Step();
    ASSERT_EQ(Heard(target)->triggers.size(), 1u);
    ASSERT_EQ(Heard(blaster)->triggers.size(), 1u);
    EXPECT_EQ(Heard(target)->triggers[0], Sphere(blaster));
    EXPECT_EQ(Heard(blaster)->triggers[0], Sphere(target));

    Step(5);
    Sphere(blaster)->SetRadius(1.3f);
    Sphere(blaster)->SetIsTrigger(false);
    hanging->SetIsKinematic(false);
    Step(5);
    // Back at 1.3 the sphere is clear of the target again, so becoming solid brings neither a
    // second entry nor a collision.
    EXPECT_EQ(Heard(target)->triggers.size(), 1u);
    EXPECT_TRUE(Heard(target)->collisions.empty());
}

TEST_F(PhysicsTest, TurningATouchingColliderIntoATriggerReportsATriggerEntry) {
    GameObject* a = Ball({0, 0, 0}, 1, 1, "A");
    // The centres are 1.9 apart against radii adding up to 2, an overlap of 0.1.
    GameObject* b = Ball({1.9f, 0, 0}, 1, 1, "B");
    Body(a)->SetIsKinematic(true);
    Body(b)->SetUseGravity(false);
    // Keeps B from being pushed out of the overlap while leaving it dynamic. Made kinematic
    // instead, it would form a pair with A that reports no collision.
    Body(b)->SetConstraints(RigidbodyConstraints::FreezePosition);
    Step();
    ASSERT_EQ(Heard(b)->collisions.size(), 1u);
    // The spheres never separate here. The change of kind alone must count as a new entry, without
    // a further collision.
    Sphere(a)->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Heard(a)->triggers.size(), 1u);
    EXPECT_EQ(Heard(b)->triggers.size(), 1u);
    EXPECT_EQ(Heard(b)->collisions.size(), 1u);
}

TEST_F(PhysicsTest, ATriggerOnABodyGoesWithItAndReportsApartFromItsSolid) {
    GameObject* floor = Floor();
    GameObject* ball = Ball({0, 4, 0});
    // A second sphere on the same body. Sphere(ball) is still expected to find the solid one that
    // Ball added first.
    auto* reach = ball->AddComponent<SphereCollider>();
    reach->SetRadius(2);
    reach->SetIsTrigger(true);
    // After 45 steps the ball has fallen about 2.8 and is near y = 1.2: within the trigger's
    // radius of 2, but above the solid's 0.5.
    Step(45);
    // The reach overlaps the floor before the solid lands.
    EXPECT_TRUE(Heard(floor)->collisions.empty());
    ASSERT_EQ(Heard(ball)->triggers.size(), 1u);
    EXPECT_EQ(Heard(ball)->triggers[0], floor->GetComponent<BoxCollider>());
    ASSERT_EQ(Heard(floor)->triggers.size(), 1u);
    EXPECT_EQ(Heard(floor)->triggers[0], reach);
    Step(200);
    ASSERT_EQ(Heard(floor)->collisions.size(), 1u);
    EXPECT_EQ(Heard(floor)->collisions[0].collider, Sphere(ball));
    EXPECT_NEAR(Body(ball)->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, CallbacksSkipDisabledBehavioursAndGoOnPastAFailure) {
    Floor();
    GameObject* ball = Ball({0, 1, 0});
    // The failing recorder comes first on the object, so the ones added after it show whether the
    // calls go on past the exception.
    Heard(ball)->throws = true;
    auto* disabled = ball->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    auto* last = ball->AddComponent<Recorder>();
    Step(60);
    EXPECT_EQ(Heard(ball)->collisions.size(), 1u);
    EXPECT_TRUE(disabled->collisions.empty());
    EXPECT_EQ(last->collisions.size(), 1u);
    EXPECT_TRUE(log.Contains(
        "std.runtime_error in physics_test.Recorder.OnCollisionEnter on 'Ball': recorder told "
        "to fail"));
}

TEST_F(PhysicsTest, AnObjectDeactivatedByACallbackHearsNoMoreAndReentersWhenBack) {
    GameObject* zone = GameObject::Create("DeathZone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({40, 2, 40});
    box->SetIsTrigger(true);
    GameObject* ball = Ball({0, 0, 0});
    Body(ball)->SetUseGravity(false);

    // The zone's own reaction removes the ball before the ball hears of it.
    struct Eliminator : Behaviour {
        void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
    };
    zone->AddComponent<Eliminator>();
    Step();
    EXPECT_FALSE(ball->activeSelf());
    // Both sides were due a report from the same step. The ball's is dropped because it was
    // inactive by the time its turn came.
    EXPECT_TRUE(Heard(ball)->triggers.empty());

    ball->SetActive(true);
    Step();
    // Deactivation also ended the overlap, so coming back inside the zone is a new entry and the
    // zone removes the ball again.
    EXPECT_FALSE(ball->activeSelf());
}

TEST_F(PhysicsTest, AnObjectDestroyedByACallbackIsToldNothingMore) {
    struct Destroyer : Behaviour {
        void OnTriggerEnter(Collider& other) override { DestroyImmediate(other.gameObject()); }
    };
    std::vector<GameObject*> zones;
    for (const char* name : {"First", "Second"}) {
        GameObject* zone = GameObject::Create(name);
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        zone->AddComponent<Recorder>();
        zones.push_back(zone);
    }
    // Added after the zone's Recorder, so the entry is noted before the ball is destroyed.
    zones[0]->AddComponent<Destroyer>();
    GameObject* ball = Ball({0, 0, 0});
    Body(ball)->SetUseGravity(false);
    Step(2);
    // The recorded pointer now refers to a destroyed collider, so only the size of the list may be
    // used.
    EXPECT_EQ(Heard(zones[0])->triggers.size(), 1u);
    // The ball overlapped both zones in the same step, yet the second must not be handed a
    // collider that no longer exists.
    EXPECT_TRUE(Heard(zones[1])->triggers.empty());
    EXPECT_EQ(world().bodyCount(), 0);
}

}  // namespace
}  // namespace physics_test
