/*
 * Shared ground for the physics tests: helpers that build floors and balls, a way to step the
 * world by hand, and a component that keeps the callbacks it receives. Each object from Floor or
 * Ball carries a Recorder, so a test can step and then ask either side what it heard.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

using namespace engine;

// Remembers what an object was told.
class Recorder : public Behaviour {
  public:
    // Stores first and throws afterwards, so a failing recorder still shows that it was called.
    // The Collision is copied.
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        if (throws) throw std::runtime_error("recorder told to fail");
    }
    void OnTriggerEnter(Collider& other) override {
        // Keeps a bare pointer, which is left dangling if the collider is destroyed later.
        triggers.push_back(&other);
        if (throws) throw std::runtime_error("recorder told to fail");
    }
    void FixedUpdate() override {
        if (watched) fixedVelocities.push_back(watched->velocity());
    }

    std::vector<Collision> collisions;
    std::vector<Collider*> triggers;
    std::vector<Vector3> fixedVelocities;
    Rigidbody* watched = nullptr;
    bool throws = false;
};

// A headless engine with a physics world stepped by hand at 1/60 s.
class PhysicsTest : public testing_support::EngineTest {
  protected:
  public:
    // Public because the force case table, which lies outside the class, computes its expected
    // values from it.
    static constexpr double kStep = 1.0 / 60.0;

  protected:
    PhysicsWorld& world() { return Physics::world(); }
    // Calls the world directly and bypasses the frame loop, so n is exactly the number of steps
    // taken.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world().FixedStep(kStep);
    }

    // A static box whose top face is at height top.
    GameObject* Floor(float top = 0, Vector3 size = {40, 1, 40}) {
        GameObject* floor = GameObject::Create("Floor");
        // The position is the box's centre: top 0 and height 1 put it at -0.5.
        floor->transform()->SetPosition({0, top - size.y / 2, 0});
        floor->AddComponent<BoxCollider>()->SetSize(size);
        floor->AddComponent<Recorder>();
        return floor;
    }

    GameObject* Ball(Vector3 position, float radius = 0.5f, float mass = 1,
                     std::string name = "Ball") {
        GameObject* ball = GameObject::Create(std::move(name));
        ball->transform()->SetPosition(position);
        ball->AddComponent<Rigidbody>()->SetMass(mass);
        ball->AddComponent<SphereCollider>()->SetRadius(radius);
        ball->AddComponent<Recorder>();
        return ball;
    }

    static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
    static SphereCollider* Sphere(GameObject* go) { return go->GetComponent<SphereCollider>(); }
    static Recorder* Heard(GameObject* go) { return go->GetComponent<Recorder>(); }
};

}  // namespace physics_test
