/*
 * Answers four gameplay events with particle effects: each handler picks a pool, a place, a
 * rotation and a lifetime, and Play lends an instance, restarts its particle systems and arms its
 * removal. Handlers reach the pools through pools(), which builds them on first use, so an event
 * that comes before OnInit still finds them. The confetti stands apart: it is one scene object
 * switched off and on, with no pool and no lifetime. The instance counts and the confetti query
 * only read state.
 */
#include "game/presentation/WorldParticlesPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectPool.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/ui/AutoDestroy.h"

namespace CleanProject {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kPunchLifetime = 1;
constexpr float kEffectLifetime = 2;

// Instances each pool starts with: what the busiest stretch of a match has alive at once
// (punches land at most a few times a second and last 1 s, dashes come every 0.3 s and last 2 s).
constexpr int kPunchPool = 6;
constexpr int kSmokePool = 8;
constexpr int kSpawnPool = 3;
constexpr int kElimonationPool = 3;

// Zero counts as positive, so a fall at exactly x = 0 still gets a full tilt.
float SignOf(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// Restarts every particle system of the tree, from the root down.
void PlayTree(engine::GameObject& object) {
    if (auto* ps = object.GetComponent<engine::ParticleSystem>()) {
        // Instances are reused, so particles left from the previous use go before the restart.
        ps->Clear();
        ps->Play();
    }
    for (engine::Transform* child : object.transform()->children())
        PlayTree(*child->gameObject());
}

bool TreePlaying(const engine::GameObject& object) {
    // An inactive object rules out its whole subtree, so the search stops here without visiting
    // the children.
    if (!object.activeInHierarchy()) return false;
    if (const auto* ps = object.GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying())
        return true;
    for (const engine::Transform* child : object.transform()->children()) {
        if (TreePlaying(*child->gameObject())) return true;
    }
    return false;
}

// A pool not built yet counts as 0, so the counts can be asked for before the first effect.
int Live(const engine::EffectPool* pool) {
    return pool ? pool->liveCount() : 0;
}

}  // namespace

void WorldParticlesPlayer::OnSubscribeEvents() {
    GameplayEvents::OnStrafe += {this, &WorldParticlesPlayer::OnStrafe};
    GameplayEvents::PlayerSpawned += {this, &WorldParticlesPlayer::PlayerSpawned};
    GameplayEvents::PlayerEliminated += {this, &WorldParticlesPlayer::PlayerEliminated};
    GameplayEvents::OnPunch += {this, &WorldParticlesPlayer::OnPunch};
}

// Mirrors OnSubscribeEvents pair by pair; a handler added there needs its removal here.
void WorldParticlesPlayer::OnUnsubscribeEvents() {
    GameplayEvents::OnStrafe -= {this, &WorldParticlesPlayer::OnStrafe};
    GameplayEvents::PlayerSpawned -= {this, &WorldParticlesPlayer::PlayerSpawned};
    GameplayEvents::PlayerEliminated -= {this, &WorldParticlesPlayer::PlayerEliminated};
    GameplayEvents::OnPunch -= {this, &WorldParticlesPlayer::OnPunch};
}

void WorldParticlesPlayer::OnInit() {
    pools();
}

const WorldParticlesPlayer::Pools& WorldParticlesPlayer::pools() {
    if (_built) return _pools;
    // A flag rather than a pointer test guards the creation, so the four Create calls run once per
    // controller.
    _built = true;
    engine::EffectPools& all = engine::EffectPools::Current();
    _pools.punch = all.Create(_punchTemplate, transform(), kPunchPool);
    _pools.smokeBurst = all.Create(_smokeBurstTemplate, transform(), kSmokePool);
    _pools.spawn = all.Create(_spawnTemplate, transform(), kSpawnPool);
    _pools.elimonation = all.Create(_elimonationTemplate, transform(), kElimonationPool);
    return _pools;
}

void WorldParticlesPlayer::Play(engine::EffectPool* pool, Vector3 position, Quaternion rotation,
                                float lifetime) {
    engine::GameObject* instance = pool->Spawn(position, rotation);
    // With no instance to lend, the effect is skipped.
    if (!instance) return;
    PlayTree(*instance);
    auto* autoDestroy = instance->GetComponent<AutoDestroy>();
    // An instance that already carries the component is only armed again with the new lifetime.
    if (!autoDestroy) autoDestroy = instance->AddComponent<AutoDestroy>();
    autoDestroy->Init(lifetime);
}

void WorldParticlesPlayer::OnPunch(Player* /*player*/, Vector3 position) {
    Play(pools().punch, position, Quaternion::identity(), kPunchLifetime);
}

void WorldParticlesPlayer::OnStrafe(int direction, Vector3 position) {
    // The smoke starts one unit below the reported position. Direction 1 turns it to a yaw of -90
    // degrees, -1 to +90.
    Play(pools().smokeBurst, position - Vector3{0, 1, 0},
         Quaternion::Euler(0, -90.0f * static_cast<float>(direction), 0), kEffectLifetime);
}

void WorldParticlesPlayer::PlayerSpawned(Player* player) {
    // Spawns while play is barred show no flash.
    if (GameEvents::cantPlay() || !player) return;
    Play(pools().spawn, player->transform()->position() + Vector3{0, 0, 1}, Quaternion::identity(),
         kEffectLifetime);
}

void WorldParticlesPlayer::PlayerEliminated(Player* player) {
    if (!player) return;
    const Vector3 at = player->transform()->position();
    // The splash sits 20 below and 10 along z from the fighter, tilted by side: x = -3 gives -25
    // degrees, x = 3 gives +25.
    Play(pools().elimonation, at + Vector3{0, -20, 10}, Quaternion::Euler(0, 0, 25 * SignOf(at.x)),
         kEffectLifetime);
    // The splash plays for both sides; from here on only the opponent's fall counts.
    if (player->controlledByPlayer()) return;
    if (engine::GameObject* confetti = _confettiGO.get()) {
        // Switched off first, because activating a rig still on from an earlier win would change
        // nothing.
        confetti->SetActive(false);
        confetti->SetActive(true);
    }
}

// Reads _pools directly, since calling pools() would make a mere query build them.
int WorldParticlesPlayer::punchInstances() const {
    return Live(_pools.punch);
}
int WorldParticlesPlayer::smokeBurstInstances() const {
    return Live(_pools.smokeBurst);
}
int WorldParticlesPlayer::spawnInstances() const {
    return Live(_pools.spawn);
}
int WorldParticlesPlayer::elimonationInstances() const {
    return Live(_pools.elimonation);
}

bool WorldParticlesPlayer::confettiPlaying() const {
    const engine::GameObject* confetti = _confettiGO.get();
    return confetti && TreePlaying(*confetti);
}

}  // namespace CleanProject
