#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderLists.h"

namespace engine {

// A simple CPU particle effect: a burst and/or a steady stream of particles that fly out from
// the object, fall under their own gravity and fade over their lifetime. It keeps its particles
// whether or not anything draws them.
class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
    };

    // Set by the scene.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 20;      // particles at the start of each cycle
    float ratePerSecond = 0;  // particles per second while emitting
    float startLifetime = 1;
    float startSpeed = 5;
    float gravity = 9.81f;
    int maxParticles = 200;
    Color startColor = Color::white();
    float startSize = 0.5f;  // world units across

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override { Enabled<ParticleSystem>::Add(this); }
    void OnDisable() override { Enabled<ParticleSystem>::Remove(this); }

  private:
    void Emit(int count);
    void StartCycle();

    // Its own generator: how an effect looks must not shift the game's random sequence.
    RandomGenerator random_{0x5eed};
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
