#pragma once

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/core/ControllerBase.h"

namespace engine {
class EffectPool;
class GameObject;
}  // namespace engine

namespace CleanProject {

class Player;

// Turns combat events into one-shot effects in the arena: a burst where a punch lands, smoke
// behind a dash, a flash where a fighter spawns, a splash below a fall, and confetti when the
// opponent falls. Each effect is an instance of its template under this controller that goes
// by itself after a fixed lifetime; instances are lent from pools, so play allocates nothing.
class WorldParticlesPlayer : public ControllerBase {
  public:
    // Set by the scene.
    engine::Template _punchTemplate;
    engine::Template _smokeBurstTemplate;
    engine::Template _spawnTemplate;
    engine::Template _elimonationTemplate;
    engine::Ref<engine::GameObject> _confettiGO;

    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    // Builds the pools, so the first effects of a match cost no allocation either.
    void OnInit() override;

    void OnPunch(Player* player, engine::Vector3 position);
    void OnStrafe(int direction, engine::Vector3 position);
    void PlayerSpawned(Player* player);
    void PlayerEliminated(Player* player);

    // Live instances of each template, for the automation snapshot.
    int punchInstances() const;
    int smokeBurstInstances() const;
    int spawnInstances() const;
    int elimonationInstances() const;
    // Whether the confetti rig is playing.
    bool confettiPlaying() const;

  private:
    struct Pools {
        engine::EffectPool* punch = nullptr;
        engine::EffectPool* smokeBurst = nullptr;
        engine::EffectPool* spawn = nullptr;
        engine::EffectPool* elimonation = nullptr;
    };
    const Pools& pools();
    void Play(engine::EffectPool* pool, engine::Vector3 position, engine::Quaternion rotation,
              float lifetime);

    Pools _pools;
    bool _built = false;
};

}  // namespace CleanProject
