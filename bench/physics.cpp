// One physics step of an arena: two hopping spheres on a floor, inside a trigger volume.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {

using namespace engine;

// Physics steps are timed by calling them directly, without running engine frames. Two benchmarks
// share Arena, which builds the scene and settles it before timing starts; the third builds a
// comparable floor and spheres straight in Bullet as a baseline. All of them advance by this same
// step, so their times can be compared.
constexpr double kStep = 0.02;

// Every landing is a bounce, so contacts start and end all the time.
class Hopper : public Behaviour {
  public:
    // The velocity is cleared first so that the speed of the impact does not carry into the next
    // hop.
    void OnCollisionEnter(const Collision&) override {
        Rigidbody* rb = GetComponent<Rigidbody>();
        rb->SetVelocity({0, 0, 0});
        rb->AddForce({0, 300, 0}, ForceMode::Force);
        ++landings;
    }
    // Shared by both fighters and by every Arena in the process, so a benchmark that reports it
    // has to zero it first.
    static inline long landings = 0;
};

struct Arena {
    Arena() : engine(std::make_unique<HeadlessPlatform>(), 1) {
        engine.RegisterScene("Bench", [] {});
        engine.Boot("Bench");
        GameObject* floor = GameObject::Create("Floor");
        // The floor is 1 high, so a centre at -0.5 puts its top at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
        GameObject* zone = GameObject::Create("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({20, 6, 20});
        box->SetIsTrigger(true);
        for (float x : {-4.0f, 4.0f}) {
            GameObject* fighter = GameObject::Create("Fighter");
            fighter->transform()->SetPosition({x, 3, 0});
            fighter->transform()->SetLocalScale({2, 2, 2});
            auto* rb = fighter->AddComponent<Rigidbody>();
            // Holds the fighters in the x-y plane and stops them spinning, so they keep to their
            // hopping line.
            rb->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                               RigidbodyConstraints::FreezeRotation);
            fighter->AddComponent<SphereCollider>()->SetRadius(1.3f);
            fighter->AddComponent<Hopper>();
            fighters.push_back(fighter);
        }
        world = &Physics::world();
        // Runs 200 x 0.02 = 4 seconds of simulation, so the first drop from the starting height
        // stays out of the timing.
        for (int i = 0; i < 200; ++i)
            world->FixedStep(kStep);
    }

    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<GameObject*> fighters;
};

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena;
    // Must follow the Arena's construction, whose settling steps already count landings.
    Hopper::landings = 0;
    for (auto _ : state)
        arena.world->FixedStep(kStep);
    benchmark::DoNotOptimize(arena.fighters[0]->transform()->position());
    // kAvgIterations divides by the iteration count: 50 landings in 1000 steps show as 0.05.
    state.counters["landings/step"] = benchmark::Counter(static_cast<double>(Hopper::landings),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep);

// The same step while one fighter grows back from a respawn, its collider rebuilt each step.
void BM_PhysicsStepWhileGrowing(benchmark::State& state) {
    Arena arena;
    Transform* growing = arena.fighters[0]->transform();
    int i = 0;
    for (auto _ : state) {
        // The scale climbs from 1.0 to 1.98 in steps of 0.02, then drops back to 1.0 on every
        // fiftieth step, so it differs from the previous step's each time.
        growing->SetLocalScale(Vector3::one() * (1.0f + static_cast<float>(i++ % 50) / 50));
        arena.world->FixedStep(kStep);
    }
}
BENCHMARK(BM_PhysicsStepWhileGrowing);

// The floor under every other figure: two spheres bouncing on a floor in a bare Bullet world,
// no engine at all, stepped at the game's fixed step.
void BM_RawBulletStep(benchmark::State& state) {
    // The world keeps pointers to these four objects, so they are declared before it and destroyed
    // after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -30, 0));

    // Bullet takes half extents, so this is the same 30 x 1 x 30 floor as the Arena's.
    btBoxShape floorShape(btVector3(15, 0.5f, 15));
    // Zero mass makes the body static; with no motion state, its transform has to be set by hand.
    btRigidBody floor(0, nullptr, &floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&floor);

    btSphereShape sphereShape(1.3f);
    btVector3 inertia;
    sphereShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState motions[2] = {
        btDefaultMotionState(btTransform(btQuaternion::getIdentity(), btVector3(-4, 3, 0))),
        btDefaultMotionState(btTransform(btQuaternion::getIdentity(), btVector3(4, 3, 0)))};
    std::vector<std::unique_ptr<btRigidBody>> spheres;
    for (btDefaultMotionState& motion : motions) {
        auto body = std::make_unique<btRigidBody>(1, &motion, &sphereShape, inertia);
        body->setRestitution(1);
        // Bullet would otherwise put a body that comes to rest to sleep, and later steps would
        // have less work to measure.
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        spheres.push_back(std::move(body));
    }
    // With zero as the maximum number of substeps, Bullet takes exactly one step of the given
    // length instead of accumulating time against its own internal step.
    for (auto _ : state)
        world.stepSimulation(static_cast<btScalar>(kStep), 0);
    benchmark::DoNotOptimize(spheres[0]->getWorldTransform().getOrigin().y());
    // The world does not own the bodies, and they are destroyed before it because they are
    // declared later. Removing them first keeps its destructor from reaching dead objects.
    for (auto& body : spheres)
        world.removeRigidBody(body.get());
    world.removeRigidBody(&floor);
}
BENCHMARK(BM_RawBulletStep);

}  // namespace
