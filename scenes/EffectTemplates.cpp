#include "scenes/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace scenes {
namespace {

using engine::Color;
using engine::EmitShape;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Template;

ParticleSystem* Emitter(GameObject& object) {
    auto* ps = object.AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->ratePerSecond = 0;
    ps->duration = 0.1f;
    return ps;
}

// Sparks thrown every way from the hit, hot white to orange, quickly slowed and gone.
void PunchBurst(GameObject& root) {
    ParticleSystem* ps = Emitter(root);
    ps->shape = EmitShape::Sphere;
    ps->burstCount = 36;
    ps->maxParticles = 36;
    ps->startSpeed = 16;
    ps->jitter = 0.45f;
    ps->drag = 7;
    ps->gravity = 4;
    ps->startLifetime = 0.45f;
    ps->startSize = 1.3f;
    ps->endSizeScale = 0.15f;
    ps->palette = {{1, 1, 0.85f, 1}, {1, 0.85f, 0.3f, 1}, {1, 0.55f, 0.15f, 1}};
}

// Soft grey puffs blown out behind the dash, swelling and rising as they thin out.
void SmokePuff(GameObject& root) {
    ParticleSystem* ps = Emitter(root);
    ps->shape = EmitShape::Cone;
    ps->axis = engine::Vector3::forward();
    ps->coneAngle = 35;
    ps->shapeRadius = 0.6f;
    ps->burstCount = 14;
    ps->maxParticles = 14;
    ps->startSpeed = 4;
    ps->jitter = 0.4f;
    ps->drag = 2.5f;
    ps->gravity = -1.5f;
    ps->startLifetime = 1.1f;
    ps->startSize = 1.0f;
    ps->endSizeScale = 2.6f;
    ps->maxSpin = 60;
    ps->palette = {{0.8f, 0.8f, 0.8f, 0.45f}, {0.68f, 0.68f, 0.7f, 0.4f}};
}

// A white core that swells and fades at once, ringed by pale blue sparks. It sits just behind
// the fighter, so the core is wider than the body and shows around it as a halo.
void SpawnFlash(GameObject& root) {
    ParticleSystem* sparks = Emitter(root);
    sparks->shape = EmitShape::Sphere;
    sparks->burstCount = 30;
    sparks->maxParticles = 30;
    sparks->startSpeed = 16;
    sparks->jitter = 0.3f;
    sparks->drag = 4;
    sparks->gravity = 0;
    sparks->startLifetime = 0.6f;
    sparks->startSize = 0.9f;
    sparks->endSizeScale = 0.2f;
    sparks->palette = {{0.85f, 0.95f, 1, 1}, {0.6f, 0.85f, 1, 1}};

    GameObject* core = GameObject::Create("Core", root.transform());
    ParticleSystem* glow = Emitter(*core);
    glow->shape = EmitShape::Sphere;
    glow->burstCount = 1;
    glow->maxParticles = 1;
    glow->startSpeed = 0;
    glow->gravity = 0;
    glow->startLifetime = 0.35f;
    glow->startSize = 9;
    glow->endSizeScale = 1.6f;
    glow->startColor = {1, 1, 1, 0.9f};
}

// A tall fountain of water thrown up from where the fighter fell, leaning the way it is rolled.
void EliminationSplash(GameObject& root) {
    ParticleSystem* ps = Emitter(root);
    ps->shape = EmitShape::Cone;
    ps->axis = engine::Vector3::up();
    ps->coneAngle = 14;
    ps->shapeRadius = 2;
    ps->burstCount = 200;
    ps->maxParticles = 200;
    ps->startSpeed = 40;
    ps->jitter = 0.3f;
    ps->drag = 0.3f;
    ps->gravity = 25;
    ps->startLifetime = 1.9f;
    ps->startSize = 2.2f;
    ps->endSizeScale = 0.5f;
    ps->palette = {{0.85f, 0.95f, 1, 0.95f}, {0.45f, 0.75f, 1, 0.9f}, {1, 1, 1, 1}};
}

void ConfettiCannon(GameObject* rig, const char* name, float side) {
    GameObject* cannon = GameObject::Create(name, rig->transform());
    cannon->transform()->SetLocalPosition({side * 15, -2, 3});
    auto* ps = cannon->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->loop = false;
    ps->duration = 0.1f;
    ps->shape = EmitShape::Cone;
    ps->axis = engine::Vector3{-side * 0.45f, 1, 0};
    ps->coneAngle = 18;
    ps->burstCount = 90;
    ps->maxParticles = 90;
    ps->startSpeed = 26;
    ps->jitter = 0.3f;
    ps->drag = 1.4f;
    ps->gravity = 8;
    ps->startLifetime = 3;
    ps->startSize = 0.5f;
    ps->endSizeScale = 1;
    ps->maxSpin = 540;
    ps->fadeOut = false;
    ps->look = engine::ParticleLook::Flake;
    ps->palette = {{1, 0.25f, 0.3f, 1}, {1, 0.8f, 0.1f, 1},   {0.2f, 0.8f, 0.35f, 1},
                   {0.2f, 0.55f, 1, 1}, {0.85f, 0.35f, 1, 1}, {1, 1, 1, 1}};
}

}  // namespace

Template PunchBurstTemplate() {
    return {"PunchBurst", &PunchBurst};
}

Template SmokePuffTemplate() {
    return {"SmokePuff", &SmokePuff};
}

Template SpawnFlashTemplate() {
    return {"SpawnFlash", &SpawnFlash};
}

Template EliminationSplashTemplate() {
    return {"EliminationSplash", &EliminationSplash};
}

GameObject* BuildConfettiRig(engine::Transform* parent) {
    GameObject* rig = GameObject::Create("Confetti", parent);
    ConfettiCannon(rig, "ConfettiLeft", -1);
    ConfettiCannon(rig, "ConfettiRight", 1);
    rig->SetActive(false);
    return rig;
}

}  // namespace scenes
